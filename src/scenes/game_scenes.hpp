#pragma once
/// The game's scenes, assembled from prefab functions.
#include <array>
#include <string>

#include "session/game_mode.hpp"

namespace engine {
class World;
}

namespace patrol {

/// Registers every scene of the game with its build index and name, after reading and checking
/// the content they are built from. Returns the reason when the content is bad (nothing is
/// registered then).
/// `levelCounts`, when given, receives the number of levels of each mode (index mode - 1).
std::string registerGameScenes(engine::World& world, const std::string& contentDir,
                               std::array<int, kModeCount>* levelCounts = nullptr);

}  // namespace patrol
