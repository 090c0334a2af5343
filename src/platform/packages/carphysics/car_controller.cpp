#include "platform/packages/carphysics/car_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace engine::carphysics {

namespace {
constexpr float kMsToKmh = 3.6f;
constexpr float kStandstill = 2.0f;  // km/h below which braking turns into reversing
}  // namespace

void CarController::setAxes(float horizontal, float vertical) {
    steerInput = std::clamp(horizontal, -1.0f, 1.0f);
    throttleInput = std::clamp(vertical, 0.0f, 1.0f);
    brakeInput = std::clamp(-vertical, 0.0f, 1.0f);
}

float CarController::speed() const {
    const Rigidbody* rb = body_.get();
    if (rb == nullptr) rb = gameObject().getComponentInParent<Rigidbody>();
    if (rb == nullptr) return 0.0f;
    return Vector3::dot(rb->velocity(), transform().forward()) * kMsToKmh;
}

void CarController::findParts() {
    body_ = gameObject().getComponentInParent<Rigidbody>();
    ai_ = gameObject().getComponent<CarAIController>();
    if (frontWheels.empty() && rearWheels.empty()) {
        for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>(true)) {
            const float z = transform().inverseTransformPoint(w->transform().position()).z;
            (z > 0.0f ? frontWheels : rearWheels).emplace_back(w);
        }
    }
    partsFound_ = true;
}

void CarController::onStart() {
    findParts();
}

void CarController::onFixedUpdate() {
    if (!partsFound_) findParts();
    if (CarAIController* ai = ai_.get(); ai != nullptr && ai->isActiveAndEnabled()) ai->drive(*this);
    if (!canControl) {
        apply(0.0f, 1.0f, 1.0f, 0.0f);
        return;
    }
    const float v = speed();
    const float throttle = std::clamp(throttleInput, 0.0f, 1.0f);
    const float brakeIn = std::clamp(brakeInput, 0.0f, 1.0f);
    const float handbrake = std::clamp(handbrakeInput, 0.0f, 1.0f);
    float motor = 0.0f;
    float brake = 0.0f;
    if (throttle > 0.0f) {
        if (v < -kStandstill) {
            brake = throttle;  // rolling backwards: brake first
        } else if (v < maxSpeed) {
            motor = throttle;
        }
    }
    if (brakeIn > 0.0f) {
        if (v > kStandstill || handbrake > 0.0f) {
            brake = std::max(brake, brakeIn);
        } else if (-v < maxReverseSpeed) {
            motor = -0.5f * brakeIn;
        }
    }
    apply(motor, brake, handbrake, std::clamp(steerInput, -1.0f, 1.0f));
}

void CarController::apply(float motor, float brake, float handbrake, float steer) {
    const float perWheel = maxMotorTorque;
    for (auto& ref : frontWheels) {
        if (WheelCollider* w = ref.get()) {
            w->steerAngle = steer * maxSteerAngle;
            w->motorTorque = frontWheelDrive ? motor * perWheel : 0.0f;
            w->brakeTorque = brake * maxBrakeTorque;
        }
    }
    for (auto& ref : rearWheels) {
        if (WheelCollider* w = ref.get()) {
            w->steerAngle = 0.0f;
            w->motorTorque = rearWheelDrive ? motor * perWheel : 0.0f;
            w->brakeTorque = std::max(brake * maxBrakeTorque, handbrake * handbrakeTorque);
        }
    }
}

void CarController::onDisable() {
    // Switched off, the car coasts: nothing drives or brakes its wheels.
    apply(0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace engine::carphysics
