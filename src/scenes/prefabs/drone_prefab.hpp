#pragma once
// Free mode's police drone: the drone itself (its flight, propellers, camera and landing), the
// HUD button that sends it up and the HUD it is flown with, all in the free-roam area.
#include "platform/core/scene.hpp"

namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// The drone kit, under the free-roam area `area`.
void drone(engine::Scene& s, engine::GameObject& area);

}  // namespace patrol::prefab
