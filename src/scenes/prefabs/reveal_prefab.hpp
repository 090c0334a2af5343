#pragma once
// The new-item reveal panel of the gameplay scene, shown after a victory that unlocks a
// vehicle, a gun, an officer or a mode.
namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace patrol::prefab {

/// The reveal panel ("NewItem") under the panels canvas, with its display models.
void revealPanel(engine::Scene& s, engine::GameObject& panels);

}  // namespace patrol::prefab
