#pragma once
// A polyline drawn through a list of points (the route line to the objective). Points are in
// world space unless useWorldSpace is off, then in the object's local space.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector3.hpp"
#include "platform/render/material.hpp"

namespace engine {

/// A line through a list of points, with a width and a colour along it.
class LineRenderer final : public Behaviour {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin or drops points from the end; below zero counts as zero.
    void setPositionCount(int count);
    /// An index outside the line is logged as an error and ignored.
    void setPosition(int index, const Vector3& position);
    /// The point at `index`, or the origin (with an error) outside the line.
    Vector3 getPosition(int index) const;
    const std::vector<Vector3>& positions() const { return positions_; }
    void setPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    /// How the line's width lies: facing the camera, or flat along the ground (a route painted
    /// on the road).
    enum class Alignment { View, Ground };
    Alignment alignment = Alignment::View;
    MaterialPtr material;

private:
    bool checkIndex(int index, const char* what) const;

    std::vector<Vector3> positions_;
};

}  // namespace engine
