#pragma once
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace patrol {
class LevelManager;
}

namespace patrol::prefab {

/// The direction arrow over the player, pointing to the nearest objective on the minimap: on
/// foot in every level, and in free mode in the vehicles too (its missions have no route line).
/// `onFoot` is the on-foot rig and `officer` the character in it.
engine::GameObject& objectiveArrow(engine::Scene& s, engine::GameObject& onFoot, engine::GameObject& officer,
                                   LevelManager& lm);

}  // namespace patrol::prefab
