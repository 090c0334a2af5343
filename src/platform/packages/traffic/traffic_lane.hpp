#pragma once
// One driving lane of the city: a polyline of way-points driven from the first to the last (and
// round again when it loops). Cars place themselves on it by distance along the lane, and the
// lane keeps them in their order along it, so that each finds the car ahead without a physics
// query: the order is sorted once a fixed step, by the first car that asks.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"

namespace engine::traffic {

class TrafficCar;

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
    /// Where a car `distance` along stands and which way it heads: along the segment on a
    /// straight, averaged over `span` metres either side near a corner, so bends are smooth.
    void pose(float distance, float span, Vector3& position, Vector3& heading) const;
    /// Distance along the lane of the lane point nearest to `p`, and how far `p` is from it.
    float project(const Vector3& p, float* offLane = nullptr) const;
    /// Wraps or clamps a distance into the lane.
    float normalize(float distance) const;

    /// Cars that drive this lane (a car joins when it is put on it and leaves when it retires).
    void addCar(TrafficCar& car);
    void removeCar(const TrafficCar& car);
    int carCount() const { return static_cast<int>(cars_.size()); }
    /// The next car ahead of `car` along the lane (round the loop), or null; `gap` gets the
    /// distance from `car`'s front bumper to that car's rear bumper along the lane.
    const TrafficCar* carAhead(const TrafficCar& car, float* gap) const;

private:
    int segmentAt(float distance) const;
    void sortCars() const;

    struct Entry {
        Ref<TrafficCar> car;
        float distance;
        std::uint32_t joined;  // breaks ties, so the order is the same in every run
    };
    mutable std::vector<Entry> cars_;
    mutable double sortedAt_ = -1.0;  // fixed time of the last sort
    std::uint32_t joins_ = 0;

    std::vector<Vector3> points_;
    std::vector<float> cumulative_;  // distance at each point; closing segment last when looping
    bool loop_ = true;
    float length_ = 0.0f;
};

}  // namespace engine::traffic
