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
}  // namespace

void TrafficCar::joinLane(TrafficLane& newLane) {
    lane = &newLane;
    distance = newLane.project(transform().position());
    place(newLane);
}

void TrafficCar::setDistance(float d) {
    distance = d;
    if (const TrafficLane* l = lane.get()) place(*l);
}

void TrafficCar::onStart() {
    if (const TrafficLane* l = lane.get()) place(*l);
}

void TrafficCar::place(const TrafficLane& l) {
    const Vector3 p = l.pointAt(distance);
    const Vector3 ahead = l.pointAt(distance + kHeadingSpan) - l.pointAt(distance - kHeadingSpan);
    Vector3 dir = ahead.normalized();
    if (!l.loops() && (distance < kHeadingSpan || distance > l.length() - kHeadingSpan))
        dir = l.directionAt(distance);
    if (dir == Vector3{}) dir = l.directionAt(distance);
    transform().setPositionAndRotation(p, Quaternion::lookRotation(dir));
}

void TrafficCar::onFixedUpdate() {
    if (retired_) return;
    if (const Rigidbody* rb = gameObject().getComponent<Rigidbody>(); rb != nullptr && !rb->isKinematic()) {
        retired_ = true;
        speed_ = 0.0f;
        return;
    }
    const TrafficLane* l = lane.get();
    if (l == nullptr || l->length() <= 0.0f) return;
    const float dt = world().clock().fixedDeltaTime;
    float target = std::max(0.0f, std::min(cruiseSpeed, l->speedLimit)) * kKmhToMs;

    // Look ahead for anything in the way: stop short of it, ease off as it comes closer.
    const Transform& t = transform();
    const float stopping = speed_ * speed_ / (2.0f * std::max(0.1f, deceleration)) + gap;
    const Vector3 origin = t.position() + t.up() * kProbeHeight + t.forward() * (halfLength + 0.1f);
    RaycastHit hit;
    waiting_ = false;
    const PhysicsWorld& physics = world().service<PhysicsWorld>();
    if (physics.boxCast(origin, {halfWidth, 0.4f, 0.05f}, t.forward(), t.rotation(), &hit,
                        stopping + kLookAhead, obstacleMask, QueryTriggerInteraction::Ignore) &&
        &hit.transform->gameObject() != &gameObject()) {
        if (hit.distance <= stopping) {
            target = 0.0f;
            waiting_ = true;
        } else {
            target = std::min(target, (hit.distance - stopping) / kLookAhead * target + 0.5f);
        }
    }
    const float rate = target < speed_ ? deceleration : acceleration;
    speed_ = mathf::moveTowards(speed_, target, rate * dt);
    if (!l->loops() && distance + speed_ * dt >= l->length()) {
        speed_ = 0.0f;  // the end of an open lane: park there
        distance = l->length();
    } else {
        distance = l->normalize(distance + speed_ * dt);
    }
    place(*l);
}

}  // namespace engine::traffic
