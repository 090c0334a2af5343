/*
 * Turns way-points into a path measured in metres and keeps its cars sorted so that each can find
 * its leader. setPoints builds a table of running distances; pointAt, directionAt and pose
 * normalize a distance and look up its segment there, while project goes from a position back to a
 * distance. carAhead sorts on demand through sortCars, which writes each car's index back into the
 * car.
 */
#include "platform/packages/traffic/traffic_lane.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/traffic/traffic_car.hpp"

namespace engine::traffic {

void TrafficLane::setPoints(std::vector<Vector3> points, bool loop) {
    if (points.size() < 2) {
        Log::error("TrafficLane '" + gameObject().path() + "' needs at least 2 way-points, got " +
                   std::to_string(points.size()) + "; the lane is empty");
        points.clear();
    }
    points_ = std::move(points);
    loop_ = loop;
    cumulative_.assign(1, 0.0f);
    const size_t n = points_.size();
    // A loop has an extra segment from the last point to the first: a 10 m square gives {0, 10,
    // 20, 30, 40} looped, {0, 10, 20, 30} open. An empty lane keeps just {0}.
    const size_t segments = n < 2 ? 0 : (loop ? n : n - 1);
    for (size_t i = 0; i < segments; ++i) {
        cumulative_.push_back(cumulative_.back() + Vector3::distance(points_[i], points_[(i + 1) % n]));
    }
    length_ = cumulative_.back();
}

float TrafficLane::normalize(float distance) const {
    if (length_ <= 0.0f) return 0.0f;
    if (!loop_) return std::clamp(distance, 0.0f, length_);
    // fmod keeps the sign of its input: on a 100 m loop, -5 stays -5 and then becomes 95.
    float d = std::fmod(distance, length_);
    return d < 0.0f ? d + length_ : d;
}

int TrafficLane::segmentAt(float distance) const {
    // A distance exactly on a point belongs to the segment starting there: with {0, 10, 25}, 10
    // gives segment 1, while 25 gives 2 and is clamped to 1. The clamp needs at least one segment,
    // so callers rule out an empty lane first.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    const int seg = static_cast<int>(it - cumulative_.begin()) - 1;
    return std::clamp(seg, 0, static_cast<int>(cumulative_.size()) - 2);
}

Vector3 TrafficLane::pointAt(float distance) const {
    if (points_.empty()) return {};
    const float d = normalize(distance);
    const int seg = segmentAt(d);
    const size_t i = static_cast<size_t>(seg);
    const Vector3& a = points_[i];
    const Vector3& b = points_[(i + 1) % points_.size()];
    const float segLen = cumulative_[i + 1] - cumulative_[i];
    return segLen > 0.0f ? Vector3::lerp(a, b, (d - cumulative_[i]) / segLen) : a;
}

Vector3 TrafficLane::directionAt(float distance) const {
    if (points_.size() < 2) return Vector3::forward();
    const size_t i = static_cast<size_t>(segmentAt(normalize(distance)));
    const Vector3 dir = points_[(i + 1) % points_.size()] - points_[i];
    return dir.normalized() == Vector3{} ? Vector3::forward() : dir.normalized();
}

void TrafficLane::pose(float distance, float span, Vector3& position, Vector3& heading) const {
    if (points_.size() < 2) {
        position = points_.empty() ? Vector3{} : points_.front();
        heading = Vector3::forward();
        return;
    }
    const float d = normalize(distance);
    const size_t i = static_cast<size_t>(segmentAt(d));
    const Vector3& a = points_[i];
    const Vector3& b = points_[(i + 1) % points_.size()];
    const float from = cumulative_[i];
    const float segLen = cumulative_[i + 1] - from;
    position = segLen > 0.0f ? Vector3::lerp(a, b, (d - from) / segLen) : a;
    if (segLen > 0.0f && d - from >= span && from + segLen - d >= span) {
        heading = (b - a) / segLen;  // the straight part of a segment
        return;
    }
    // Near a corner the heading follows the chord between the points span behind and ahead: with
    // span 3, 1 m before a right-angle turn, it blends 4 m of the old direction with 2 m of the
    // new.
    heading = (pointAt(d + span) - pointAt(d - span)).normalized();
    // pointAt clamps at the ends of an open lane, which would make the chord lopsided, so the
    // segment's own direction is used.
    if (!loop_ && (d < span || d > length_ - span)) heading = directionAt(d);
    if (heading == Vector3{}) heading = directionAt(d);
}

float TrafficLane::project(const Vector3& p, float* offLane) const {
    float best = 0.0f;
    float bestDist = 1e30f;
    for (size_t i = 0; i + 1 < cumulative_.size(); ++i) {
        const Vector3& a = points_[i];
        const Vector3& b = points_[(i + 1) % points_.size()];
        const Vector3 ab = b - a;
        const float len2 = ab.sqrMagnitude();
        const float t = len2 > 0.0f ? std::clamp(Vector3::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float dist = Vector3::distance(p, a + ab * t);
        if (dist < bestDist) {
            bestDist = dist;
            best = cumulative_[i] + t * std::sqrt(len2);
        }
    }
    if (offLane) *offLane = bestDist;
    return best;
}

void TrafficLane::addCar(TrafficCar& car) {
    removeCar(car);
    // Cars that join one after another cast on different steps, so a lane's casts are spread.
    car.stepsToProbe_ = 1 + static_cast<int>(joins_ % TrafficCar::kProbeSteps);
    cars_.push_back({&car, car.distance, joins_++});
    // Forces a new sort even within the same fixed step, since the indices held by the cars may no
    // longer match the list.
    sortedAt_ = -1.0;
}

void TrafficLane::removeCar(const TrafficCar& car) {
    std::erase_if(cars_, [&](const Entry& e) { return e.car.get() == nullptr || e.car.get() == &car; });
    sortedAt_ = -1.0;
}

void TrafficLane::sortCars() const {
    const double now = gameObject().world().clock().fixedTime;
    if (now == sortedAt_) return;
    sortedAt_ = now;
    std::erase_if(cars_, [](const Entry& e) { return e.car.get() == nullptr; });
    for (Entry& e : cars_) e.distance = e.car->distance;
    // Nearly sorted already (cars do not overtake): an insertion sort is linear here.
    for (size_t i = 1; i < cars_.size(); ++i) {
        for (size_t j = i; j > 0; --j) {
            const Entry& a = cars_[j - 1];
            const Entry& b = cars_[j];
            if (a.distance < b.distance || (a.distance == b.distance && a.joined < b.joined)) break;
            std::swap(cars_[j - 1], cars_[j]);
        }
    }
    for (size_t i = 0; i < cars_.size(); ++i) cars_[i].car->orderOnLane_ = static_cast<int>(i);
}

const TrafficCar* TrafficLane::carAhead(const TrafficCar& car, float* gap) const {
    sortCars();
    const size_t n = cars_.size();
    const size_t i = static_cast<size_t>(car.orderOnLane_);
    // An index may be left over from another lane or an earlier list, so it counts only if that
    // entry is this very car. A lone car has no leader, even on a loop.
    if (n < 2 || car.orderOnLane_ < 0 || i >= n || cars_[i].car.get() != &car) return nullptr;
    size_t j = i + 1;
    if (j == n) {
        if (!loop_) return nullptr;
        j = 0;
    }
    const TrafficCar* front = cars_[j].car.get();
    if (front == nullptr) return nullptr;
    // Reads live distances, which may have changed since the sort. On a 100 m loop, a car at 95
    // with its leader at 5 gets -90, then 10; half lengths of 2.1 each leave a gap of 5.8.
    float along = front->distance - car.distance;
    if (along < 0.0f) {
        if (!loop_) return nullptr;
        along += length_;
    }
    if (gap != nullptr) *gap = along - car.halfLength - front->halfLength;
    return front;
}

}  // namespace engine::traffic
