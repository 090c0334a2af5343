#pragma once
#include "platform/math/vector3.hpp"

namespace engine {

/// Unit quaternion rotation. Euler angles are degrees applied roll (Z), then pitch (X), then
/// yaw (Y); positive yaw turns +Z towards +X, positive pitch turns +Z towards -Y.
struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion euler(float pitchX, float yawY, float rollZ);
    static Quaternion euler(const Vector3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion angleAxis(float degrees, const Vector3& axis);
    /// Rotation whose +Z looks along `forward` with +Y as close to `up` as possible.
    static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion fromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static float dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees between two rotations.
    static float angle(const Quaternion& a, const Quaternion& b);

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;
    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    bool approximatelyEquals(const Quaternion& o, float degrees = 1e-3f) const {
        return angle(*this, o) <= degrees;
    }
};

}  // namespace engine
