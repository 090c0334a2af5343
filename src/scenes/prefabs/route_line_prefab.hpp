#pragma once
#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace patrol::prefab {

/// How far the route line's points stand over the navigation mesh, metres.
inline constexpr float kRouteLineHeight = 0.05f;

/// The route line from the player's vehicle to the level's target, hidden until a level's intro
/// ends; `onFoot` is the player's on-foot rig (no line is drawn while it is out).
engine::GameObject& routeLine(engine::Scene& s, engine::GameObject& onFoot);

/// A fixed route line under `target` from the place `from` to it, planned on the navigation
/// mesh: a way shown from a start to a marked place, going with the place when it is hidden.
engine::GameObject& signpostLine(engine::Scene& s, engine::GameObject& target, engine::Vector3 from);

}  // namespace patrol::prefab
