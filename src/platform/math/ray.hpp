#pragma once
#include "platform/math/vector3.hpp"

namespace engine {

/// A half-line: an origin and a unit direction. Shared by camera picking and physics casts.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    /// The direction is normalised; a zero direction becomes +Z.
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.normalized()) {
        if (direction.sqrMagnitude() < 1e-12f) direction = Vector3::forward();
    }
    /// The point `distance` units along the ray.
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
