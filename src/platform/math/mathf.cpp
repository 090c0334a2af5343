/*
 * Advances a damped spring by one time step per call. The caller keeps the velocity and passes the
 * same variable back each time.
 */
#include "platform/math/mathf.hpp"

namespace engine::mathf {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to maxSpeed * smoothTime limits the speed.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float adjustedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = adjustedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

}  // namespace engine::mathf
