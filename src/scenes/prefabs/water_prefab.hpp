#pragma once
// The deadly water of the gameplay scene: a volume from the water's surface up to a person's
// waist. Whatever carries the "Player" tag and goes in (the officer on foot, or the cabin of a
// jeep or helicopter) fails the level; boats carry no such tag and float on it.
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

/// The harbour east of the quay; deadly in every mode but boat mode.
engine::GameObject& harbourWater(engine::Scene& s, engine::GameObject& cityRoot);

}  // namespace patrol::prefab
