#pragma once
// The on-foot player rig of the gameplay scene: the character with its capsule, movement, look and
// inventory, and the follow camera. The guns go beside it (their own prefab file) under the
// character's weapon root.
#include "platform/core/ref.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace patrol::prefab {

struct PlayerRig {
    /// The rig's root: goes on and off (and into vehicles) as a whole.
    engine::GameObject* rig = nullptr;
    /// The character (`LevelManager.PlayerMain`).
    engine::GameObject* character = nullptr;
    /// The camera rig (`LevelManager.PlayerCam`).
    engine::GameObject* cameraRig = nullptr;
    /// The main camera of the rig.
    engine::GameObject* camera = nullptr;
    /// Holds the guns; carries the weapon animator (and the aim assist that turns it).
    engine::GameObject* weaponRoot = nullptr;
    /// Carries the head animator.
    engine::GameObject* head = nullptr;
};

/// Builds the rig; `takeCarButton` is the button the character shows next to a city car.
PlayerRig playerRig(engine::Scene& s, engine::GameObject& takeCarButton);

}  // namespace patrol::prefab
