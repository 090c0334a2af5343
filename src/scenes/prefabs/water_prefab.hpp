#pragma once
// The deadly water of the gameplay scene. Whatever carries the "Player" tag and goes in (the
// officer on foot, or the cabin of a jeep or helicopter) fails the level; boats carry no such
// tag and float on it.
#include <string>

#include "platform/core/scene.hpp"
#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// How far above the surface the deadly volume reaches.
inline constexpr float kDeadlyWaterDepth = 0.8f;

/// A deadly volume over the water surface at height `surface`, covering `width` x `length`
/// round `centre` (x and z); queries pass through it.
engine::GameObject& deadlyWater(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                                engine::Vector3 centre, float width, float length, float surface = 0.0f);

/// How far under the harbour's surface a body is in the water (a foot through it is not yet).
inline constexpr float kFallInDepth = 0.3f;

/// The harbour east of the quay, in every city mode: its surface holds nothing up; what goes
/// in splashes and sinks to the bed, and the player going in fails the level.
engine::GameObject& harbourWater(engine::Scene& s, engine::GameObject& cityRoot);

}  // namespace patrol::prefab
