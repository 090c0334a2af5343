#include "platform/packages/traffic/traffic_car.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/math/mathf.hpp"
#include "platform/packages/traffic/traffic_lane.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine::traffic {

namespace {
constexpr float kKmhToMs = 1.0f / 3.6f;
constexpr float kLookAhead = 6.0f;    // metres beyond the stopping distance where it starts easing off
constexpr float kProbeHeight = 0.8f;  // the look-ahead box is cast at bumper height
constexpr float kHeadingSpan = 2.0f;  // metres over which the heading is averaged in bends
constexpr float kCastShort = 0.3f;    // the cast stops this short of the car ahead on the lane
}  // namespace

void TrafficCar::joinLane(TrafficLane& newLane) {
    lane = &newLane;
    distance = newLane.project(transform().position());
    syncLane();
    place(newLane);
}

void TrafficCar::setDistance(float d) {
    distance = d;
    syncLane();
    if (const TrafficLane* l = lane.get()) place(*l);
}

void TrafficCar::syncLane() {
    TrafficLane* wanted = retired_ || !isActiveAndEnabled() ? nullptr : lane.get();
    if (joined_.get() == wanted) return;
    leaveLane();
    if (wanted != nullptr) {
        wanted->addCar(*this);
        joined_ = wanted;
    }
}

void TrafficCar::leaveLane() {
    if (TrafficLane* l = joined_.get()) l->removeCar(*this);
    joined_.reset();
    orderOnLane_ = -1;
    obstacle_ = kInfiniteDistance;
    probedReach_ = 0.0f;
}

void TrafficCar::onStart() {
    syncLane();
    if (const TrafficLane* l = lane.get()) place(*l);
}

void TrafficCar::onEnable() {
    syncLane();
}

void TrafficCar::onDisable() {
    leaveLane();
}

void TrafficCar::place(const TrafficLane& l) {
    Vector3 p;
    Vector3 dir;
    l.pose(distance, kHeadingSpan, p, dir);
    // On a straight the heading stays the same: the rotation is not worked out again.
    if (dir != heading_) {
        heading_ = dir;
        facing_ = Quaternion::lookRotation(dir);
    }
    transform().setPositionAndRotation(p, facing_);
}

float TrafficCar::obstacleAhead(float reach, float laneGap) {
    if (--stepsToProbe_ > 0 && reach <= probedReach_) return obstacle_;
    stepsToProbe_ = kProbeSteps;
    // Far enough to cover the way the car may drive until its next cast, but no further than
    // the car ahead on the lane: what stands beyond it is that car's to stop for.
    const float dt = world().clock().fixedDeltaTime;
    const float covered = reach + speed_ * dt * static_cast<float>(kProbeSteps);
    const float castReach = std::min(covered, laneGap - kCastShort);
    obstacle_ = kInfiniteDistance;
    probedReach_ = covered;
    if (castReach <= 0.0f) return obstacle_;
    const Transform& t = transform();
    const Vector3 origin = t.position() + t.up() * kProbeHeight + t.forward() * (halfLength + 0.1f);
    RaycastHit hit;
    const PhysicsWorld& physics = world().service<PhysicsWorld>();
    if (!physics.boxCast(origin, {halfWidth, 0.4f, 0.05f}, t.forward(), t.rotation(), &hit, castReach,
                         obstacleMask, QueryTriggerInteraction::Ignore))
        return obstacle_;
    GameObject& other = hit.transform->gameObject();
    if (&other == &gameObject()) return obstacle_;
    // A car of this lane is the lane's to follow (it moves on before the next cast).
    const TrafficCar* car = other.getComponent<TrafficCar>();
    if (car == nullptr) car = other.getComponentInParent<TrafficCar>();
    if (car != nullptr && car->joined_.get() != nullptr && car->joined_.get() == joined_.get())
        return obstacle_;
    obstacle_ = hit.distance;
    return obstacle_;
}

void TrafficCar::onFixedUpdate() {
    if (retired_) return;
    if (!bodyLooked_) {
        body_ = gameObject().getComponent<Rigidbody>();
        bodyLooked_ = true;
    }
    if (const Rigidbody* rb = body_.get(); rb != nullptr && !rb->isKinematic()) {
        retired_ = true;
        speed_ = 0.0f;
        leaveLane();
        return;
    }
    syncLane();
    const TrafficLane* l = lane.get();
    if (l == nullptr || l->length() <= 0.0f) return;
    const float dt = world().clock().fixedDeltaTime;
    float target = std::max(0.0f, std::min(cruiseSpeed, l->speedLimit)) * kKmhToMs;

    // What is ahead: stop short of it, ease off as it comes closer.
    const float stopping = speed_ * speed_ / (2.0f * std::max(0.1f, deceleration)) + gap;
    const float reach = stopping + kLookAhead;
    float laneGap = kInfiniteDistance;
    if (l->carAhead(*this, &laneGap) == nullptr) laneGap = kInfiniteDistance;
    const float nearest = std::min(laneGap, obstacleAhead(reach, laneGap));
    waiting_ = false;
    if (nearest <= reach) {
        if (nearest <= stopping) {
            target = 0.0f;
            waiting_ = true;
        } else {
            target = std::min(target, (nearest - stopping) / kLookAhead * target + 0.5f);
        }
    }
    const float rate = target < speed_ ? deceleration : acceleration;
    const float before = distance;
    speed_ = mathf::moveTowards(speed_, target, rate * dt);
    if (!l->loops() && distance + speed_ * dt >= l->length()) {
        speed_ = 0.0f;  // the end of an open lane: park there
        distance = l->length();
    } else {
        distance = l->normalize(distance + speed_ * dt);
    }
    obstacle_ -= speed_ * dt;
    probedReach_ -= speed_ * dt;
    // A car held still stays where it is: no need to move its body again.
    if (distance != before) place(*l);
}

}  // namespace engine::traffic
