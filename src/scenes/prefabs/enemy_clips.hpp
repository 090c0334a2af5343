#pragma once
// The motions of the gang's gunmen and the soldiers, keyed on the nodes every person model has
// ("Torso", "ArmL", "ArmR", "LegL", "LegR", "Head") and on the child "Model" that draws the body
// (with the "Gun" it holds), so a clip can tip the whole body over while the object, its
// collider and its AI stay upright.
#include "platform/animation/animation_clip.hpp"

namespace patrol::prefab {

/// The gun held out at the ready, breathing a little (loops).
engine::AnimationClipPtr gunmanReadyClip();
/// Aiming and one shot: the kick comes when the shot leaves, 0.4 s in.
engine::AnimationClipPtr gunmanAttackClip();
/// Hit for the last time: he staggers, falls on his back, the gun drops, and he lies still.
engine::AnimationClipPtr gunmanDieClip();

/// A gang driver's hands on the wheel, his head turning to the mirrors (loops).
engine::AnimationClipPtr gangDriverDriveClip();
/// The chase is on: one hand on the wheel, the other out of the window at the police (loops).
engine::AnimationClipPtr gangDriverChaseClip();
/// Pulled over: both hands up against the roof (loops).
engine::AnimationClipPtr gangDriverStoppedClip();

/// The time the fall takes; he lies still from then on.
inline constexpr float kGunmanFallSeconds = 0.8f;

}  // namespace patrol::prefab
