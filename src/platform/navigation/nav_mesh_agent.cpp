/*
 * Walks an object over the mesh by keeping a simulated location_ apart from the transform. Each
 * onUpdate first checks that this location still fits the mesh version and the transform, finding
 * it again and replanning if not; advance() then steps it along the path's corners, and with
 * updatePosition set the result goes to the transform. lastWritten_ ties the two together: a
 * transform that differs from it counts as moved by other code.
 */
#include "platform/navigation/nav_mesh_agent.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace engine {

namespace {
constexpr float kArrived = 1e-3f;
constexpr float kMovedByCode = 1e-4f;
}  // namespace

NavMesh* NavMeshAgent::mesh() const {
    NavMesh* m = world().findService<NavMesh>();
    return m != nullptr && m->isBuilt() ? m : nullptr;
}

void NavMeshAgent::relocate(const Vector3& position) {
    NavMesh* m = mesh();
    location_ = m != nullptr ? m->locate(position, areaMask) : NavMeshLocation{};
    meshVersion_ = m != nullptr ? m->version() : -1;
    lastWritten_ = position;
}

void NavMeshAgent::onEnable() {
    relocate(transform().position());
}

void NavMeshAgent::onDisable() {
    resetPath();
    location_ = {};
}

bool NavMeshAgent::plan() {
    NavMesh* m = mesh();
    if (m == nullptr || !location_.valid()) {
        path_.clear();
        hasPath_ = false;
        return false;
    }
    path_ = m->calculatePath(location_.position, destination_, areaMask);
    hasPath_ = path_.status != NavMeshPathStatus::Invalid;
    // Corner 0 is the point the plan started from, so the agent heads for corner 1; a lone corner
    // is headed for itself.
    nextCorner_ = path_.corners.size() > 1 ? 1 : 0;
    if (!hasPath_) path_.clear();
    return hasPath_;
}

bool NavMeshAgent::setDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) return false;
    NavMesh* m = mesh();
    if (m != nullptr && (!location_.valid() || meshVersion_ != m->version()))
        relocate(transform().position());
    destination_ = target;
    if (!location_.valid()) {
        // Warns once per spell off the mesh; the next order given while on it rearms the warning.
        if (!warnedOffMesh_) {
            Log::warning("NavMeshAgent on '" + gameObject().name() +
                         "' is not on a navigation mesh; its destination is ignored");
            warnedOffMesh_ = true;
        }
        resetPath();
        return false;
    }
    warnedOffMesh_ = false;
    return plan();
}

bool NavMeshAgent::calculatePath(const Vector3& target, NavMeshPath& out) const {
    out.clear();
    NavMesh* m = mesh();
    if (m == nullptr) return false;
    const Vector3 from = location_.valid() ? location_.position : transform().position();
    out = m->calculatePath(from, target, areaMask);
    return out.status != NavMeshPathStatus::Invalid;
}

void NavMeshAgent::setIsStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) {
        velocity_ = Vector3::zero();
        currentSpeed_ = 0.0f;
    }
}

void NavMeshAgent::resetPath() {
    path_.clear();
    hasPath_ = false;
    nextCorner_ = 0;
    velocity_ = Vector3::zero();
    currentSpeed_ = 0.0f;
}

bool NavMeshAgent::warp(const Vector3& position) {
    resetPath();
    relocate(position);
    if (!location_.valid()) return false;
    if (updatePosition) {
        transform().setPosition(location_.position);
        // relocate() stored the unsnapped position; left so, the next onUpdate would take the snap
        // onto the mesh for a move by code.
        lastWritten_ = location_.position;
    }
    return true;
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath out;
    if (!hasPath_) return out;
    out.status = path_.status;
    out.corners.push_back(location_.position);
    for (std::size_t i = nextCorner_; i < path_.corners.size(); ++i) {
        if (i == 0) continue;  // corner 0 is where the plan started
        out.corners.push_back(path_.corners[i]);
    }
    return out;
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (!hasPath_ || nextCorner_ >= path_.corners.size()) return location_.position;
    return path_.corners[nextCorner_];
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || nextCorner_ >= path_.corners.size()) return 0.0f;
    float total = Vector3::distance(location_.position, path_.corners[nextCorner_]);
    for (std::size_t i = nextCorner_ + 1; i < path_.corners.size(); ++i) {
        total += Vector3::distance(path_.corners[i - 1], path_.corners[i]);
    }
    return total;
}

void NavMeshAgent::onUpdate() {
    NavMesh* m = mesh();
    if (m == nullptr) {
        // hasPath_ and destination_ are kept, so when a mesh is built again the invalid location
        // forces a relocate and the path is replanned to the same destination.
        location_ = {};
        return;
    }
    const Vector3 here = transform().position();
    const bool movedByCode =
        updatePosition && (here - lastWritten_).sqrMagnitude() > kMovedByCode * kMovedByCode;
    if (!location_.valid() || meshVersion_ != m->version() || movedByCode) {
        // With updatePosition off the transform does not follow the simulation, so after a new
        // bake the agent is looked up from its simulated position while that is valid.
        relocate(updatePosition || !location_.valid() ? here : location_.position);
        if (hasPath_) plan();
    }
    if (!location_.valid()) return;
    advance(world().clock().deltaTime);
    if (updatePosition) {
        transform().setPosition(location_.position);
        lastWritten_ = location_.position;
    }
}

void NavMeshAgent::advance(float dt) {
    if (!hasPath_ || stopped_ || dt <= 0.0f) {
        velocity_ = Vector3::zero();
        return;
    }
    const float remaining = remainingDistance();
    const float toGo = remaining - stoppingDistance;
    if (toGo <= kArrived) {
        velocity_ = Vector3::zero();
        currentSpeed_ = 0.0f;
        return;
    }
    float desired = speed;
    // Stopping from speed v takes v²/(2a), so the root is the highest speed that can still stop
    // within toGo. With acceleration 8, the default 3.5 m/s is first cut about 0.77 m before the
    // stop, and at 0.25 m the limit is 2 m/s.
    if (autoBraking && acceleration > 0.0f)
        desired = std::min(desired, std::sqrt(2.0f * acceleration * toGo));
    currentSpeed_ = acceleration > 0.0f ? std::clamp(desired, currentSpeed_ - acceleration * dt,
                                                     currentSpeed_ + acceleration * dt)
                                        : desired;
    currentSpeed_ = std::max(currentSpeed_, 0.0f);
    float left = std::min(currentSpeed_ * dt, toGo);

    // Walk the corners with the step, then let the mesh have the last word on where we are.
    Vector3 ideal = location_.position;
    // One step can round several corners: with 0.07 left and the corner 0.03 away, the other 0.04
    // goes into the next segment. The division below cannot meet a zero d, since there d is
    // greater than left.
    while (left > 0.0f && nextCorner_ < path_.corners.size()) {
        const Vector3 corner = path_.corners[nextCorner_];
        const float d = Vector3::distance(ideal, corner);
        if (d <= left) {
            ideal = corner;
            left -= d;
            ++nextCorner_;
        } else {
            ideal = ideal + (corner - ideal) * (left / d);
            left = 0.0f;
        }
    }
    const Vector3 before = location_.position;
    // onUpdate has already checked that mesh() is not null. Velocity is then taken from the
    // distance really covered, so it can differ from currentSpeed_ at a boundary.
    const NavMeshLocation moved = mesh()->moveAlongSurface(location_, ideal, areaMask);
    if (moved.valid()) location_ = moved;
    velocity_ = (location_.position - before) / dt;
    turnTowards(velocity_, dt);
}

void NavMeshAgent::turnTowards(const Vector3& direction, float dt) {
    if (!updateRotation || !updatePosition) return;
    // Height is dropped so that walking up a slope does not tilt the object.
    const Vector3 flat{direction.x, 0.0f, direction.z};
    if (flat.sqrMagnitude() < 1e-8f) return;
    const Quaternion goal = Quaternion::lookRotation(flat.normalized());
    transform().setRotation(Quaternion::rotateTowards(transform().rotation(), goal, angularSpeed * dt));
}

}  // namespace engine
