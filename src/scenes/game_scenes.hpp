#pragma once
/// The game's scenes, assembled from prefab functions.
namespace engine {
class World;
}

namespace patrol {

/// Registers every scene of the game with its build index and name.
void registerGameScenes(engine::World& world);

}  // namespace patrol
