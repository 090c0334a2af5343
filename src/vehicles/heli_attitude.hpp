#pragma once
// What both helicopter controllers read of the craft each physics step: its own axes, its pitch
// and roll as signed angles, and the rules they share for the lift and for the limits.
#include <cmath>

#include "platform/core/transform.hpp"

namespace patrol {

/// An Euler angle of [0, 360) as (-180, 180].
inline float signedAngle(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

/// Inside the limit, the stick's value; beyond it, the sign of the angle, which turns the craft
/// back whatever the stick asks.
inline float limitedInput(float input, float angle, float limit) {
    if (std::fabs(angle) < limit) return input;
    return angle < 0.0f ? -1.0f : 1.0f;
}

/// The lift setting after adding `change`, kept in [min, max] (reaching min counts as min).
inline float nextLift(float speed, float change, float min, float max) {
    speed += change;
    if (speed <= min) return min;
    return speed > max ? max : speed;
}

struct HeliAttitude {
    engine::Vector3 right;
    engine::Vector3 forward;
    engine::Vector3 up;
    float pitch = 0.0f;  ///< local Euler x, signed
    float roll = 0.0f;   ///< local Euler z, signed

    static HeliAttitude of(const engine::Transform& t) {
        const engine::Vector3 euler = t.localEulerAngles();
        return {t.right(), t.forward(), t.up(), signedAngle(euler.x), signedAngle(euler.z)};
    }
    /// The free model's torque: pitch about right, roll about forward, yaw about up.
    engine::Vector3 freeTorque(float pitchInput, float rollInput, float yawInput, float gain) const {
        return -right * pitchInput * gain - forward * rollInput * gain + up * yawInput * gain * 1.5f;
    }
};

}  // namespace patrol
