#pragma once
// One driving lane of the city: a polyline of way-points driven from the first to the last (and
// round again when it loops). Cars place themselves on it by distance along the lane.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"

namespace engine::traffic {

class TrafficLane final : public Component {
public:
    /// Speed limit of the lane, km/h.
    float speedLimit = 40.0f;

    /// Replaces the way-points (world space). Fewer than two points make an empty lane (logged).
    void setPoints(std::vector<Vector3> points, bool loop);
    const std::vector<Vector3>& points() const { return points_; }
    bool loops() const { return loop_; }
    /// Length along the lane, metres.
    float length() const { return length_; }
    /// The point `distance` metres along the lane (wrapped when it loops, clamped when not).
    Vector3 pointAt(float distance) const;
    /// The driving direction at `distance`.
    Vector3 directionAt(float distance) const;
    /// Distance along the lane of the lane point nearest to `p`, and how far `p` is from it.
    float project(const Vector3& p, float* offLane = nullptr) const;
    /// Wraps or clamps a distance into the lane.
    float normalize(float distance) const;

private:
    int segmentAt(float distance) const;

    std::vector<Vector3> points_;
    std::vector<float> cumulative_;  // distance at each point; closing segment last when looping
    bool loop_ = true;
    float length_ = 0.0f;
};

}  // namespace engine::traffic
