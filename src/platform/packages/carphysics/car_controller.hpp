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
    float maxSteerAngle = 35.0f;      // degrees, front wheels
    float maxSpeed = 180.0f;          // km/h, forward
    float maxReverseSpeed = 30.0f;    // km/h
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
    Rigidbody* body() const { return body_.get(); }

    void onStart() override;
    void onFixedUpdate() override;
    void onDisable() override;

private:
    void findParts();
    void apply(float motor, float brake, float handbrake, float steer);

    Ref<Rigidbody> body_;
    Ref<CarAIController> ai_;
    bool partsFound_ = false;
};

}  // namespace engine::carphysics
