/*
 * Supplies the 3D arithmetic, products, projections and axis constants that the rotation, ray and
 * navigation code builds on. Most operations return a new vector, and only the compound
 * assignments modify their object. Degenerate input such as a zero-length vector is answered with
 * a defined value in normalized, project and angle, so callers can test the result instead of
 * guarding each call.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

/// Three-component vector. Y is up, X right, Z forward.
struct Vector3 {
    // x, y and z must stay adjacent and in this order: the navigation code passes the address of x
    // as an array of three floats.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    // Index 0 is x and 1 is y; every other index, even a negative one, reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        const float m = magnitude();
        // Returns zero for lengths up to 1e-6. Quaternion and Ray test for that zero to choose
        // their fallback.
        return m > 1e-6f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }

    static constexpr float dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The result is perpendicular to both inputs and changes sign when they are swapped. Here
    // right x up is forward, and parallel inputs give zero.
    static constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 lerp(const Vector3& a, const Vector3& b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    // Takes a step of at most maxDelta and lands exactly on the target once it is within reach:
    // from 0 to 10 along X with a limit of 3 gives 3, 6, 9, 10. A negative limit moves away from
    // the target.
    static Vector3 moveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
        const Vector3 d = target - cur;
        const float m = d.magnitude();
        if (m <= maxDelta || m < 1e-9f) return target;
        return cur + d / m * maxDelta;
    }
    static Vector3 project(const Vector3& v, const Vector3& onNormal) {
        // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto
        // (2, 0, 0) gives 6 / 4 * 2 = 3 along X.
        const float s = dot(onNormal, onNormal);
        return s < 1e-12f ? Vector3{} : onNormal * (dot(v, onNormal) / s);
    }
    static Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // Removes the part along the normal; a zero normal projects to zero, so v comes back
        // unchanged.
        return v - project(v, planeNormal);
    }
    /// Unsigned angle in degrees between two directions.
    static float angle(const Vector3& a, const Vector3& b) {
        const float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can carry the cosine slightly past 1, and acos would then return NaN.
        const float c = std::clamp(dot(a, b) / denom, -1.0f, 1.0f);
        return std::acos(c) * 57.29577951308232f;
    }

    static constexpr Vector3 zero() { return {}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
};

constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace engine
