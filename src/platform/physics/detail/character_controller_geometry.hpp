#pragma once
// Exact distances between the walking capsule and the simple shapes of the world (box, sphere,
// capsule), and a capsule sweep built on them. The capsule is a segment (its axis) with a radius;
// a gap is the distance between the two surfaces (negative when they overlap) with the normal
// that points from the obstacle towards the capsule.
//
// The sweep advances the capsule along its motion by conservative advancement: the gap of two
// convex shapes under a translation is a convex function of the time of travel, so a Newton step
// from the near side (gap / closing speed) never passes the first contact, lands on it at once
// against a flat face and closes in quadratically on an edge or a corner. A gap that stops
// closing means the capsule passes by (convexity: it never closes later).
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace engine::detail {

struct Segment {
    Vector3 a, b;
};

struct Gap {
    float distance = 0.0f;
    Vector3 normal;
};

/// Closest points of two segments: the parameters along each (0..1).
void closestSegmentParams(const Segment& p, const Segment& q, float& s, float& t);

Gap capsuleToSphere(const Segment& axis, float radius, const Vector3& centre, float sphereRadius);
Gap capsuleToCapsule(const Segment& axis, float radius, const Segment& other, float otherRadius);
/// `half` are the box's half extents, `rotation` its orientation.
Gap capsuleToBox(const Segment& axis, float radius, const Vector3& centre, const Quaternion& rotation,
                 const Vector3& half);

/// Sweeps a capsule whose axis is `axis` at the start by `motion` against one shape, given as
/// the gap at an offset along the motion. On a hit gives the fraction of the motion travelled to
/// the contact and the contact normal. A capsule that starts overlapping hits at once when it
/// moves further in and passes when it moves out.
template <class GapAt>
bool sweepCapsule(const Vector3& motion, GapAt&& gapAt, float& fraction, Vector3& normal) {
    constexpr float kContact = 1e-4f;
    constexpr int kSteps = 24;
    const float length = motion.magnitude();
    if (length <= 0.0f) return false;
    float s = 0.0f;
    for (int i = 0; i < kSteps; ++i) {
        const Gap g = gapAt(motion * s);
        const float closing = -Vector3::dot(g.normal, motion);  // gap lost per unit of s
        if (g.distance <= kContact) {
            if (closing <= 0.0f) return false;  // touching, but moving away or along it
            fraction = s;
            normal = g.normal;
            return true;
        }
        if (closing <= 1e-7f * length) return false;
        s += g.distance / closing;
        if (s > 1.0f) return false;
    }
    // Not settled (a grazing approach): stop where it got, which is short of any contact.
    const Gap g = gapAt(motion * s);
    fraction = s;
    normal = g.normal;
    return true;
}

}  // namespace engine::detail
