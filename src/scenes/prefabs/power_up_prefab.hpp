#pragma once
// The magnet and invincibility power-ups: the pickups a fallen gunman may leave, and what the
// officer carries to show them working (the magnet's turning ring, the cloak's glow, their
// countdowns on the on-foot HUD).
#include "platform/core/scene.hpp"
#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
}

namespace patrol {
class PickupSpawner;
}

namespace patrol::prefab {

/// Adds the two power-ups to what `spawner` may drop.
void powerUpDrops(PickupSpawner& spawner);
/// The power-ups of a fallen gunman: his spawner (made when he has none) drops one of them,
/// or ammunition.
void powerUpDrops(engine::GameObject& gunman);

engine::GameObject& magnetPickup(engine::Scene& s, engine::GameObject& parent, engine::Vector3 at);
engine::GameObject& invincibilityPickup(engine::Scene& s, engine::GameObject& parent, engine::Vector3 at);

/// What the officer `character` carries for the power-ups, their countdowns on `onFootHud`.
void powerUps(engine::Scene& s, engine::GameObject& character, engine::GameObject& onFootHud);

}  // namespace patrol::prefab
