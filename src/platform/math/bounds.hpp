/*
 * Keeps an axis-aligned box as a centre and half sizes, and derives its two corners through min
 * and max whenever a test or a growth step needs them. Faces belong to the box, so a point on a
 * face is contained and boxes that merely touch intersect.
 */
#pragma once
#include <algorithm>

#include "platform/math/vector3.hpp"

namespace engine {

/// Axis-aligned box given by centre and extents (half sizes).
struct Bounds {
    Vector3 center;
    Vector3 extents;
    constexpr Bounds() = default;
    // Takes the full size, not the extents: a size of 4 is stored as 2.
    constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr bool contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Grows the box just enough: along x, centre 0 and extent 1 given a point at 3 become the span
    // -1 to 3, so centre 1 and extent 2.
    void encapsulate(const Vector3& p) {
        Vector3 lo = min(), hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    constexpr bool intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

}  // namespace engine
