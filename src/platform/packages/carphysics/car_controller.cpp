/*
 * Turns driver inputs into motor, brake and steer values on the wheel colliders once per fixed
 * step. onFixedUpdate lets an enabled AI driver overwrite the inputs first, then uses the signed
 * speed to decide whether a pedal drives, brakes or reverses, and apply spreads the result over
 * the axles. The input fields keep their values between steps until someone sets them again.
 */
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
constexpr float kGravity = 9.81f;
constexpr float kRad2Deg = 57.2957795f;
}  // namespace

// Splits one signed axis into two pedals, so pressing one releases the other: -0.6 gives throttle
// 0 and brake 0.6. The handbrake is left as it was.
void CarController::setAxes(float horizontal, float vertical) {
    steerInput = std::clamp(horizontal, -1.0f, 1.0f);
    throttleInput = std::clamp(vertical, 0.0f, 1.0f);
    brakeInput = std::clamp(-vertical, 0.0f, 1.0f);
}

float CarController::speed() const {
    const Rigidbody* rb = body_.get();
    // body_ is empty until findParts has run, so an early caller gets a direct lookup.
    if (rb == nullptr) rb = gameObject().getComponentInParent<Rigidbody>();
    if (rb == nullptr) return 0.0f;
    return Vector3::dot(rb->velocity(), transform().forward()) * kMsToKmh;
}

void CarController::findParts() {
    body_ = gameObject().getComponentInParent<Rigidbody>();
    ai_ = gameObject().getComponent<CarAIController>();
    // Wheels assigned beforehand, even on one axle only, switch this search off.
    if (frontWheels.empty() && rearWheels.empty()) {
        for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>(true)) {
            const float z = transform().inverseTransformPoint(w->transform().position()).z;
            (z > 0.0f ? frontWheels : rearWheels).emplace_back(w);
        }
    }
    // The wheelbase, for the steer limit: the mean front axle to the mean rear axle.
    auto meanZ = [this](const std::vector<Ref<WheelCollider>>& wheels) {
        float sum = 0.0f;
        int n = 0;
        for (const auto& ref : wheels) {
            if (const WheelCollider* w = ref.get()) {
                sum += transform().inverseTransformPoint(w->transform().position()).z;
                ++n;
            }
        }
        return n > 0 ? sum / static_cast<float>(n) : 0.0f;
    };
    // An axle without wheels averages to 0. With no wheels at all the wheelbase is 0, which
    // steerLimit takes as no cornering limit.
    wheelbase_ = std::fabs(meanZ(frontWheels) - meanZ(rearWheels));
    partsFound_ = true;
}

float CarController::steerLimit(float speedKmh) const {
    const float v = std::fabs(speedKmh) / kMsToKmh;
    // The speed floor also keeps the division by v * v below away from zero.
    if (maxCorneringAcceleration <= 0.0f || wheelbase_ <= 0.0f || v < 0.1f) return maxSteerAngle;
    // A bend of radius r = v² / a needs the front wheels at atan(wheelbase / r).
    const float angle = std::atan(wheelbase_ * maxCorneringAcceleration / (v * v)) * kRad2Deg;
    // With a 2.5 m wheelbase and 8.5 m/s², 72 km/h is 20 m/s and gives atan(21.25 / 400), about 3
    // degrees; at 18 km/h the formula gives about 40, so maxSteerAngle wins.
    return std::min(maxSteerAngle, angle);
}

void CarController::onStart() {
    findParts();
}

void CarController::onFixedUpdate() {
    // Covers a fixed step that comes before onStart.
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
            // At maxSpeed or above the motor stays at 0, but the car is not braked down.
            motor = throttle;
        }
    }
    if (brakeIn > 0.0f) {
        // Above kStandstill, or with the handbrake on, the pedal brakes. Otherwise it drives
        // backwards at up to half torque, replacing any throttle, until maxReverseSpeed is
        // reached.
        if (v > kStandstill || handbrake > 0.0f) {
            brake = std::max(brake, brakeIn);
        } else if (-v < maxReverseSpeed) {
            motor = -0.5f * brakeIn;
        }
    }
    // Whatever rolls is slowed a little by its tyres, and with the pedals released by its engine.
    const Rigidbody* rb = body_.get();
    // Without a body the weight is 0, and both resistances drop out.
    const float weight = (rb != nullptr ? rb->mass() : 0.0f) * kGravity;
    const float resist = std::fabs(v) > 0.0f ? std::max(0.0f, rollingResistance) * weight : 0.0f;
    const float engineBrake =
        throttle <= 0.0f && brakeIn <= 0.0f ? std::max(0.0f, engineBraking) * weight : 0.0f;
    // Expressed as a share of maxSteerAngle because apply multiplies by that again: a limit of 3
    // degrees out of 35 gives 0.086 at full input, which becomes 3 degrees at the wheel.
    const float steer = std::clamp(steerInput, -1.0f, 1.0f) * steerLimit(v) / std::max(1e-3f, maxSteerAngle);
    apply(motor, brake, handbrake, steer, resist, engineBrake);
}

void CarController::apply(float motor, float brake, float handbrake, float steer, float resist,
                          float engineBrake) {
    const float perWheel = maxMotorTorque;
    const size_t wheels = frontWheels.size() + rearWheels.size();
    const size_t driven =
        (frontWheelDrive ? frontWheels.size() : 0) + (rearWheelDrive ? rearWheels.size() : 0);
    // Forces at the tyres become brake torques at each wheel's radius; the wheel never lets a
    // brake push the car backwards, so both fade out at a standstill.
    auto torque = [](const WheelCollider& w, float force, size_t count) {
        // For a 1000 kg car, a resistance share of 0.015 is about 147 N; over four wheels of
        // radius 0.35 m that makes roughly 12.9 N m each.
        return count > 0 ? force / static_cast<float>(count) * w.radius : 0.0f;
    };
    for (auto& ref : frontWheels) {
        if (WheelCollider* w = ref.get()) {
            w->steerAngle = steer * maxSteerAngle;
            w->motorTorque = frontWheelDrive ? motor * perWheel : 0.0f;
            w->brakeTorque = brake * maxBrakeTorque + torque(*w, resist, wheels) +
                             (frontWheelDrive ? torque(*w, engineBrake, driven) : 0.0f);
        }
    }
    for (auto& ref : rearWheels) {
        if (WheelCollider* w = ref.get()) {
            w->steerAngle = 0.0f;
            w->motorTorque = rearWheelDrive ? motor * perWheel : 0.0f;
            // The stronger of the two brakes counts, not their sum: with both full, the defaults
            // give 8000 N m, not 12000.
            w->brakeTorque = std::max(brake * maxBrakeTorque, handbrake * handbrakeTorque) +
                             torque(*w, resist, wheels) +
                             (rearWheelDrive ? torque(*w, engineBrake, driven) : 0.0f);
        }
    }
}

void CarController::onDisable() {
    // Switched off, the car coasts: nothing drives or brakes its wheels.
    apply(0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace engine::carphysics
