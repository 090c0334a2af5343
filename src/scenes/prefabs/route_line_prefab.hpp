#pragma once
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

}  // namespace patrol::prefab
