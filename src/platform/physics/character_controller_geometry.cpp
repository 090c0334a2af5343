/*
 * Measures the signed gap between a capsule, given as an axis segment and a radius, and a sphere,
 * another capsule or an oriented box. Each query finds the closest points of axis and obstacle and
 * subtracts the radii, so a negative distance means overlap. Normals point from the obstacle
 * towards the capsule. Sphere and capsule queries share one last step; the box query works in box
 * space and treats an axis inside the box separately.
 */
#include "platform/physics/detail/character_controller_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::detail {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Projects p onto the segment's line and clamps to its ends; a zero-length segment would divide by
// zero, so it yields s.a.
Vector3 closestOnSegment(const Segment& s, const Vector3& p) {
    const Vector3 d = s.b - s.a;
    const float len2 = Vector3::dot(d, d);
    const float t = len2 > 0.0f ? clamp01(Vector3::dot(p - s.a, d) / len2) : 0.0f;
    return s.a + d * t;
}

/// A direction to push along when two centres coincide: away from `away` horizontally, else up.
Vector3 fallbackNormal(const Vector3& from, const Vector3& away) {
    Vector3 h = from - away;
    h.y = 0.0f;
    return h.sqrMagnitude() > 1e-12f ? h.normalized() : Vector3::up();
}

// Points 1.2 apart with radii summing to 0.8 give a distance of 0.4; points 0.5 apart give -0.3.
// Nearly coinciding points have no usable direction, so the normal then comes from the two
// centres.
Gap pointGap(const Vector3& onCapsuleAxis, const Vector3& onObstacle, float radii, const Vector3& axisMid,
             const Vector3& obstacleCentre) {
    const Vector3 d = onCapsuleAxis - onObstacle;
    const float len = d.magnitude();
    Gap g;
    g.distance = len - radii;
    g.normal = len > 1e-7f ? d / len : fallbackNormal(axisMid, obstacleCentre);
    return g;
}

}  // namespace

// Writes s and t in 0..1, the closest positions along p and q. Segments that are nearly points are
// handled first, which keeps the later divisions by a and e off zero.
void closestSegmentParams(const Segment& p, const Segment& q, float& s, float& t) {
    const Vector3 d1 = p.b - p.a, d2 = q.b - q.a, r = p.a - q.a;
    const float a = Vector3::dot(d1, d1), e = Vector3::dot(d2, d2), f = Vector3::dot(d2, r);
    constexpr float kTiny = 1e-12f;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0.0f;
        return;
    }
    if (a <= kTiny) {
        s = 0.0f;
        t = clamp01(f / e);
        return;
    }
    const float c = Vector3::dot(d1, r);
    if (e <= kTiny) {
        t = 0.0f;
        s = clamp01(-c / a);
        return;
    }
    const float b = Vector3::dot(d1, d2);
    const float denom = a * e - b * b;
    // For parallel segments denom is about zero, so s starts at 0 and t follows from it.
    s = denom > kTiny ? clamp01((b * f - c * e) / denom) : 0.0f;
    t = (b * s + f) / e;
    // Clamping t moves the point on q, so s must be found again. With p from (0,0,0) to (4,0,0)
    // and q from (2,1,0) to (3,2,0), s is first 0.25 and t -1; they become 0.5 and 0.
    if (t < 0.0f) {
        t = 0.0f;
        s = clamp01(-c / a);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = clamp01((b - c) / a);
    }
}

Gap capsuleToSphere(const Segment& axis, float radius, const Vector3& centre, float sphereRadius) {
    const Vector3 q = closestOnSegment(axis, centre);
    return pointGap(q, centre, radius + sphereRadius, (axis.a + axis.b) * 0.5f, centre);
}

Gap capsuleToCapsule(const Segment& axis, float radius, const Segment& other, float otherRadius) {
    float s = 0.0f, t = 0.0f;
    closestSegmentParams(axis, other, s, t);
    const Vector3 p = axis.a + (axis.b - axis.a) * s;
    const Vector3 q = other.a + (other.b - other.a) * t;
    return pointGap(p, q, radius + otherRadius, (axis.a + axis.b) * 0.5f, (other.a + other.b) * 0.5f);
}

Gap capsuleToBox(const Segment& axis, float radius, const Vector3& centre, const Quaternion& rotation,
                 const Vector3& half) {
    // A unit rotation keeps lengths, so only the normal has to be turned back. Half extents must
    // not be negative, as std::clamp needs ordered limits.
    const Quaternion toLocal = rotation.inverse();
    const Vector3 a = toLocal * (axis.a - centre);
    const Vector3 d = toLocal * (axis.b - centre) - a;
    const float e[3] = {half.x, half.y, half.z};
    const float pa[3] = {a.x, a.y, a.z};
    const float pd[3] = {d.x, d.y, d.z};

    // The squared distance from the moving point a + t d to the box is a convex piecewise
    // quadratic in t with breaks where a coordinate crosses a face plane: minimise each piece.
    std::array<float, 8> breaks{};
    int n = 0;
    breaks[n++] = 0.0f;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(pd[k]) < 1e-12f) continue;
        for (const float face : {-e[k], e[k]}) {
            const float t = (face - pa[k]) / pd[k];
            if (t > 0.0f && t < 1.0f) breaks[n++] = t;
        }
    }
    breaks[n++] = 1.0f;
    // Crossings are found axis by axis, but the pieces below need ascending ends.
    for (int i = 1; i < n; ++i) {  // at most eight: insertion sort
        const float v = breaks[static_cast<size_t>(i)];
        int j = i - 1;
        for (; j >= 0 && breaks[static_cast<size_t>(j)] > v; --j)
            breaks[static_cast<size_t>(j + 1)] = breaks[static_cast<size_t>(j)];
        breaks[static_cast<size_t>(j + 1)] = v;
    }
    auto dist2 = [&](float t) {
        float sum = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float x = pa[k] + pd[k] * t;
            const float out = x > e[k] ? x - e[k] : (x < -e[k] ? x + e[k] : 0.0f);
            sum += out * out;
        }
        return sum;
    };
    float bestT = 0.0f, best = dist2(0.0f);
    for (int i = 0; i + 1 < n; ++i) {
        const float lo = breaks[i], hi = breaks[i + 1];
        if (hi <= lo) continue;
        // Within the piece every coordinate is on a fixed side of its slab: sum of (x - face)^2.
        const float mid = 0.5f * (lo + hi);
        float qa = 0.0f, qb = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float x = pa[k] + pd[k] * mid;
            float face = 0.0f;
            if (x > e[k]) {
                face = e[k];
            } else if (x < -e[k]) {
                face = -e[k];
            } else {
                continue;
            }
            qa += pd[k] * pd[k];
            qb += 2.0f * pd[k] * (pa[k] - face);
        }
        // With half extents 1 and a local axis from (2,-3,0) to (2,3,0), the first piece has qa 36
        // and qb -24, so t is 1/3 and the squared distance 1. In the middle piece qa is 0: the
        // distance is constant and lo serves.
        const float t = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), lo, hi) : lo;
        for (const float c : {t, hi}) {
            const float v = dist2(c);
            if (v < best) {
                best = v;
                bestT = c;
            }
        }
    }

    const Vector3 p = a + d * bestT;
    const Vector3 clamped{std::clamp(p.x, -e[0], e[0]), std::clamp(p.y, -e[1], e[1]),
                          std::clamp(p.z, -e[2], e[2])};
    Gap g;
    if (best > 1e-14f) {
        const float len = std::sqrt(best);
        g.distance = len - radius;
        g.normal = rotation * ((p - clamped) / len);
        return g;
    }
    // The axis runs into the box: leave by the nearest face from the axis point nearest the centre.
    const Vector3 inner = closestOnSegment(Segment{a, a + d}, Vector3{});
    const float pi[3] = {inner.x, inner.y, inner.z};
    int axisK = 0;
    float depth = 1e30f;
    for (int k = 0; k < 3; ++k) {
        const float dk = e[k] - std::fabs(pi[k]);
        if (dk < depth) {
            depth = dk;
            axisK = k;
        }
    }
    Vector3 out;
    const float sign = pi[axisK] >= 0.0f ? 1.0f : -1.0f;
    if (axisK == 0) out.x = sign;
    if (axisK == 1) out.y = sign;
    if (axisK == 2) out.z = sign;
    // The chosen point can lie outside a thin box, making depth negative; the max keeps the
    // overlap at least the radius. Half extents (1,2,1) and inner (0.7,0,0) give depth 0.3 along
    // x, so radius 0.5 yields -0.8.
    g.distance = -(std::max(0.0f, depth) + radius);
    g.normal = rotation * out;
    return g;
}

}  // namespace engine::detail
