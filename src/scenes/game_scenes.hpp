#pragma once
/// The game's scenes, assembled from prefab functions.
#include <string>

namespace engine {
class World;
}

namespace patrol {

/// Registers every scene of the game with its build index and name, after reading and checking
/// the content they are built from. Returns the reason when the content is bad (nothing is
/// registered then).
std::string registerGameScenes(engine::World& world, const std::string& contentDir);

}  // namespace patrol
