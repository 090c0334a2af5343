#pragma once
// The on-foot player's body yaw. A horizontal look drag ("Mouse X") turns the body about the world
// vertical axis, much more slowly while "Aim" is held; on a ladder the body faces the ladder.
// Nothing turns while the game runs slower than a quarter of normal speed (paused, slow motion).
// Escape toggles a look pause that frees the pointer; it toggles once per press, not on every
// frame the key is held, so the result never depends on how long the key stays down.
#include "platform/core/component.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace patrol {

class playerrotate final : public engine::Behaviour {
public:
    /// Limits of the accumulated yaw, degrees.
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    /// Degrees per unit of "Mouse X" while aiming.
    float aimSens = 0.1f;
    /// Degrees per unit of "Mouse X" otherwise.
    float normalSens = 6.0f;
    /// Set by the player while on a ladder.
    bool climbing = false;
    /// The ladder's facing, written by the player while climbing.
    engine::Vector3 ladderforward;
    /// Carried by the scene data; the turn does not use it.
    float smooth = 0.5f;

    /// The accumulated yaw, degrees.
    float yaw() const { return rotationX_; }
    /// The pause flag the Escape key toggles.
    bool paused() const { return pause_; }
    /// Clears the pause flag (the game resumed from its pause panel).
    void resumeLook() { pause_ = false; }

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    float sensitivity_ = 1e-12f;
    float rotationX_ = 0.0f;
    engine::Quaternion originalRotation_;
    engine::Quaternion targetRotation_;
    bool pause_ = false;
    bool started_ = false;
};

}  // namespace patrol
