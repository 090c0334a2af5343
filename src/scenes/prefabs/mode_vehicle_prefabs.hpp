#pragma once
// The jeeps of jeep mode and the helicopters of heli mode: the bodies, their riders and paint,
// and what jeep and heli mode add to the scene (camera rigs, the helicopter's controls, its
// tutorial panel and the hand-off shot).
#include <string>
#include <vector>

#include "missions/level_data.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/math/vector3.hpp"
#include "platform/render/material.hpp"
#include "platform/render/texture.hpp"

namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// How many rider models a vehicle carries: one per character.
inline constexpr int kRiderModels = 5;

/// A police jeep: a car of the car-physics package with the game's wheel travel, police lights
/// and the chosen character at the wheel. Its cabin carries the "Player" tag, so the harbour
/// takes the driver with the jeep.
engine::GameObject& jeep(engine::Scene& s, const std::string& name, engine::GameObject* parent);

/// A police helicopter flown by HeliMovement, with its two rotors and engine sound, wearing the
/// shared body material `paint` (the chosen paint is applied by setHeleTexture).
engine::GameObject& heli(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                         const engine::MaterialPtr& paint, const std::vector<engine::TexturePtr>& paints);

/// How a rider sits: astride a bike, leaning into the bars, or in a seat with the hands on the
/// wheel or the stick.
enum class RiderPose { Bike, Seat };

/// The rider models of a vehicle under `seat` (their hips on it), one per character, each the
/// officer's own model, all inactive; returns them in character order for SetBiker.
std::vector<engine::Ref<engine::GameObject>> riders(engine::Scene& s, engine::GameObject& seat,
                                                    RiderPose pose = RiderPose::Seat);

/// A small solid part of a vehicle's body carrying the "Player" tag: what the deadly water
/// recognises of a driver or pilot who goes in with the vehicle.
void cabin(engine::Scene& s, engine::GameObject& vehicle, engine::Vector3 centre, engine::Vector3 size);

}  // namespace patrol::prefab

namespace patrol {
class LevelManager;
class ModeVehicles;
}  // namespace patrol

namespace patrol::prefab {

/// What jeep and heli mode ride, filled into `pools`: five jeeps and five helicopters under
/// `parent`, a camera rig for each kind, the helicopter's control set beside `carControls` (the
/// jeeps drive on the car controls), the helicopter paints, the first-flight tutorial panel and
/// the hand-off shot (the level controller's `t1` and `heleCutScene`). Jeep and helicopter n
/// wear `jeepPaint.items`[n - 1] and `heliPaint.items`[n - 1], their garage paints.
void jeepAndHeliModes(engine::Scene& s, LevelManager& lm, ModeVehicles& pools, engine::GameObject& parent,
                      engine::GameObject& carControls, const Items& jeepPaint, const Items& heliPaint);

}  // namespace patrol::prefab
