#pragma once
// A steel ladder up a wall to its roof: the steps a player sees, one metre at a time, and in
// front of them the volume in which the officer holds on and climbs.
#include <string>

#include "platform/core/scene.hpp"
#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// How far over the roof the climbing volume reaches: the climber's feet clear the roof's edge
/// before he lets go.
inline constexpr float kLadderOverTop = 1.2f;

/// A ladder whose foot stands at `foot` against a wall, facing `yaw` (away from the wall), up to
/// a roof `height` metres over the foot.
engine::GameObject& ladder(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                           engine::Vector3 foot, float yaw, float height);

}  // namespace patrol::prefab
