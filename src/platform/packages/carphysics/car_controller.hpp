#pragma once
// The car-physics package's car controller: turns throttle, brake and steering inputs into
// motor, brake and steer values on the car's wheel colliders. Whoever drives the car sets the
// inputs: the game from the named axes while the player drives (setAxes), or the car's AI driver,
// which the controller asks every fixed step while the driver is enabled.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace engine::carphysics {

/// The named axes that steer and drive a player's car.
inline constexpr const char* kSteerAxis = "Horizontal";
inline constexpr const char* kThrottleAxis = "Vertical";

class CarAIController;

class CarController final : public Behaviour {
public:
    /// When false the inputs are ignored and the car holds still on its brakes.
    bool canControl = true;
    float throttleInput = 0.0f;   // 0..1
    float brakeInput = 0.0f;      // 0..1; held at a standstill it reverses
    float steerInput = 0.0f;      // -1 left .. 1 right
    float handbrakeInput = 0.0f;  // 0..1; rear wheels, and no reversing

    float maxMotorTorque = 1600.0f;   // per driven wheel, N m
    float maxBrakeTorque = 4000.0f;   // per wheel, N m
    float handbrakeTorque = 8000.0f;  // per rear wheel, N m
    float maxSteerAngle = 35.0f;      // degrees, front wheels, at walking pace
    /// The steer limit at speed: the front wheels turn no further than a bend taken with this
    /// sideways acceleration needs (m/s²), so full lock at speed bends the car round instead of
    /// sliding its front wheels. Keep it below what the tyres hold (g times their sideways
    /// friction stiffness, 8.5 suits the default tyres). 0: no limit beyond maxSteerAngle.
    float maxCorneringAcceleration = 8.5f;
    /// Rolling resistance: a force of this share of the car's weight against its motion.
    float rollingResistance = 0.015f;
    /// Engine braking with the throttle released: a force on the driven wheels that slows the
    /// car by this share of g (on top of the rolling resistance).
    float engineBraking = 0.18f;
    float maxSpeed = 180.0f;        // km/h, forward
    float maxReverseSpeed = 30.0f;  // km/h
    bool frontWheelDrive = false;
    bool rearWheelDrive = true;
    /// Wheels; when both are empty on the first frame, the wheel colliders below the car are
    /// split by their position (ahead of the centre: front).
    std::vector<Ref<WheelCollider>> frontWheels;
    std::vector<Ref<WheelCollider>> rearWheels;

    /// Sets the inputs from the steer axis and the throttle axis (-1..1; below 0 brakes, then reverses).
    void setAxes(float horizontal, float vertical);
    /// Signed speed along the car's forward axis, km/h.
    float speed() const;
    /// How far the front wheels may turn at `speedKmh`, degrees: maxSteerAngle at low speed,
    /// less as the speed grows (see maxCorneringAcceleration).
    float steerLimit(float speedKmh) const;
    Rigidbody* body() const { return body_.get(); }

    void onStart() override;
    void onFixedUpdate() override;
    void onDisable() override;

private:
    void findParts();
    void apply(float motor, float brake, float handbrake, float steer, float resist = 0.0f,
               float engineBrake = 0.0f);

    Ref<Rigidbody> body_;
    Ref<CarAIController> ai_;
    bool partsFound_ = false;
    float wheelbase_ = 0.0f;  // metres between the front and the rear axle
};

}  // namespace engine::carphysics
