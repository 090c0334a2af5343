#pragma once
// The player's helicopter, flown on the named axes: "Vertical" moves the lift setting (a throttle
// that stays where it is left), "Mouse X" pitches, "Mouse Y" rolls, "Horizontal" yaws. The limited
// model pushes back beyond its pitch and roll limits and levels the craft when the stick is
// released; the craft is kept between the ground and 80 m and within a tilt band, its two rotors
// turn with the lift and its engine sound bends with it. Everything happens in the physics step.
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/heli_attitude.hpp"

namespace patrol {

class HeliMovement final : public engine::Behaviour {
public:
    static constexpr float kMinLift = 2.0f;
    static constexpr float kMaxLift = 40.0f;
    static constexpr float kMinHeight = 0.0f;
    static constexpr float kMaxHeight = 80.0f;
    static constexpr float kTiltX = 0.18f;  ///< largest x component of the rotation
    static constexpr float kTiltZ = 0.2f;   ///< largest z component of the rotation

    /// Current lift force, moved by the lift axis and kept in [2, 40].
    float speed = 5.0f;
    float rotSpeed = 1.0f;
    /// Change of `speed` per physics step at full lift input.
    float verticalSpeed = 0.1f;
    /// Rotor turn rate per unit of `speed`, degrees per second.
    float helixSpeed = 10.0f;
    engine::Ref<engine::Transform> helix;   ///< main rotor
    engine::Ref<engine::Transform> helix2;  ///< tail rotor
    bool applyLimitAngles = true;
    float limAngleX = 30.0f;    ///< pitch limit, degrees
    float limitAngleZ = 30.0f;  ///< roll limit, degrees

    /// The rotors' accumulated angle, degrees.
    float rotorAngle() const { return rotorAngle_; }

    void onStart() override;
    /// Asks for the flying keyboard layout while the craft is flown.
    void onUpdate() override;
    void onFixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::AudioSource> engineSound_;
    float rotorAngle_ = 0.0f;
};

}  // namespace patrol
