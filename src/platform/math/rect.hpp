/*
 * Describes a rectangle by corner and size and derives its far edges, centre and point test from
 * them.
 */
#pragma once
#include "platform/math/vector2.hpp"

namespace engine {

/// Axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Lower edges count as inside and upper edges do not, so with x 0 and width 10 a point at 10
    // belongs to the neighbour. A zero or negative size contains nothing.
    constexpr bool contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
