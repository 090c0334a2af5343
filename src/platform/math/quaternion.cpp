/*
 * Builds, combines, decomposes and interpolates rotations held as quaternions. The builders
 * normalise their input directions and fall back to identity where no direction is left. Euler
 * angles and opposite-vector turns go through angleAxis, while rotateTowards measures with angle
 * and then steps with slerp, which hands nearly equal rotations to lerp. A quaternion and its
 * negation mean the same rotation, so the interpolating and measuring code has to deal with the
 * sign of the dot product.
 */
#include "platform/math/quaternion.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.hpp"

namespace engine {

Quaternion Quaternion::angleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    // A zero or tiny axis normalises to the zero vector, which would leave a quaternion that is
    // not of unit length.
    if (n.sqrMagnitude() < 1e-12f) return identity();
    // Quaternions store half the angle: 90 degrees about Y gives y and w of about 0.707 each.
    const float half = degrees * mathf::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor acts on a vector first, so this order is roll, then pitch, then yaw.
// eulerAngles undoes exactly this order, so the two must change together.
Quaternion Quaternion::euler(float pitchX, float yawY, float rollZ) {
    return angleAxis(yawY, Vector3::up()) * angleAxis(pitchX, Vector3::right()) *
           angleAxis(rollZ, Vector3::forward());
}

// Hamilton product: (a * b) * v turns v by b first and then by a. Swapping the operands generally
// gives another rotation.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Avoids building a matrix or a second quaternion product. It holds only for a unit quaternion;
// another length would distort the result.
Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::cross(q, v) * 2.0f;
    return v + t * w + Vector3::cross(q, t);
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Rotation matrix elements needed for the Y * X * Z decomposition.
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    // For this order m12 is minus the sine of the pitch. Rounding can push it just past 1, where
    // asin would return NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    const float ax = std::asin(sx);
    float ay, az;
    // Beyond a pitch of about 89.7 degrees, yaw and roll turn about nearly the same axis and the
    // atan2 arguments below approach zero.
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        ay = std::atan2(-m20, m00);
        az = 0.0f;
    }
    // asin yields -90 to 90 degrees, so a pitch of -30 comes out as 330.
    return {mathf::wrapDegrees(ax * mathf::kRad2Deg), mathf::wrapDegrees(ay * mathf::kRad2Deg),
            mathf::wrapDegrees(az * mathf::kRad2Deg)};
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        r = Vector3::cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f);
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u needs no normalising; it replaces the caller's
    // up, which may lean.
    const Vector3 u = Vector3::cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times one quaternion component, chosen large enough to keep the
    // division accurate. Looking along -Z with Y up gives a trace of -1 and takes the m11 branch:
    // s is 4 and the result is (0, 1, 0, 0), a half turn about Y.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    const float d = Vector3::dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite vectors the cross product vanishes and the axis is undetermined, so any
    // perpendicular one serves; up replaces right when a lies along X.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::cross(a, b);
    // The cross product has length sin and d is cos of the angle; adding 1 to d and normalising
    // yields the half angle without trigonometry. A zero input vector ends here as identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = mathf::clamp01(t);
    // Flipping b when the dot product is negative keeps the blend on the shorter arc.
    const float sign = dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                      a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t}
        .normalized();
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = mathf::clamp01(t);
    Quaternion b = bIn;
    float c = dot(a, b);
    if (c < 0.0f) {  // take the shorter way round
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    // sin(theta) nears zero for almost equal rotations and would spoil the weights below; over so
    // small an arc lerp is practically the same.
    if (c > 0.9995f) return lerp(a, b, t);
    const float theta = std::acos(std::clamp(c, -1.0f, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as equal, so the angle lies in 0 to 180 degrees; the
    // upper limit keeps acos in its domain.
    const float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(d) * mathf::kRad2Deg;
}

Quaternion Quaternion::rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float total = angle(from, to);
    if (total < 1e-4f || maxDegrees >= total) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The check above keeps total away from
    // zero, and a negative limit clamps to t = 0, which stays at from.
    return slerp(from, to, maxDegrees / total);
}

}  // namespace engine
