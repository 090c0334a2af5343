#pragma once
// Scalar helpers shared by the math types and the game.
#include <algorithm>
#include <cmath>

namespace engine {

namespace mathf {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

inline float clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}
inline float moveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
/// Wraps degrees into [0, 360).
inline float wrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
/// Signed shortest difference from a to b in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
    float d = wrapDegrees(b - a);
    return d > 180.0f ? d - 360.0f : d;
}
inline float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}
inline bool approximately(float a, float b, float eps = 1e-5f) {
    return std::fabs(a - b) <= eps;
}
/// Critically damped spring towards a target, the usual smooth-damp.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
}  // namespace mathf

}  // namespace engine
