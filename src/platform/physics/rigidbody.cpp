/*
 * Keeps a body's settings, start velocities and queued forces, and passes them on to Bullet while
 * the body is in the physics world. Setters for mass, constraints and the like store the value and
 * report it through changed(), while velocities go straight to the live Bullet body. Reads prefer
 * the live body and fall back on stored values or the Transform. Forces only join a queue for the
 * next fixed step, and moves only write the Transform.
 */
#include "platform/physics/rigidbody.hpp"

#include <cmath>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/detail/bullet_world.hpp"
#include "platform/physics/physics_world.hpp"

namespace engine {

using detail::fromBt;
using detail::toBt;

namespace {
// Null until the body has an entry that is in the world, so callers need a path for a body Bullet
// does not simulate yet.
btRigidBody* live(const Rigidbody& b) {
    auto* e = detail::PhysicsAccess::entry(b);
    return e != nullptr && e->inWorld ? e->rb.get() : nullptr;
}
}  // namespace

void Rigidbody::changed() {
    if (entry_ == nullptr) return;
    if (auto* physics = world().findService<PhysicsWorld>()) physics->bodyChanged(*this);
}

void Rigidbody::setMass(float mass) {
    // The negated test also refuses NaN, which fails every comparison; isfinite catches infinity.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::error("Rigidbody on '" + gameObject().path() + "': mass must be above 0, got " +
                   std::to_string(mass));
        return;
    }
    mass_ = mass;
    changed();
}

void Rigidbody::setKinematic(bool kinematic) {
    // Setting the same value again must not stop the body or drop its queued forces.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    storedVelocity_ = storedAngularVelocity_ = Vector3{};
    pending_.clear();
    if (btRigidBody* rb = live(*this)) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    changed();
}

void Rigidbody::setConstraints(std::uint32_t constraints) {
    constraints_ = constraints;
    changed();
}

void Rigidbody::setFreezeRotation(bool freeze) {
    // Only the rotation bits change: kFreezePositionY (4) becomes 116 when frozen and 4 again
    // after. Unfreezing also clears rotation axes that were frozen singly.
    setConstraints(freeze ? (constraints_ | kFreezeRotation)
                          : (constraints_ & ~static_cast<std::uint32_t>(kFreezeRotation)));
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    changed();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (btRigidBody* rb = live(*this)) return fromBt(rb->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass_;
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* rb = live(*this)) return fromBt(rb->getLinearVelocity());
    return storedVelocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    if (kinematic_) return;
    storedVelocity_ = v;
    if (btRigidBody* rb = live(*this)) {
        rb->setLinearVelocity(toBt(v));
        // Bullet does not integrate a sleeping body, so a new velocity has to wake it.
        rb->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* rb = live(*this)) return fromBt(rb->getAngularVelocity());
    return storedAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (kinematic_) return;
    storedAngularVelocity_ = w;
    if (btRigidBody* rb = live(*this)) {
        rb->setAngularVelocity(toBt(w));
        rb->activate(true);
    }
}

Vector3 Rigidbody::getPointVelocity(const Vector3& worldPoint) const {
    if (btRigidBody* rb = live(*this)) {
        // Bullet wants the offset from the centre of mass, in world axes. Velocity (3,0,0) and
        // spin (0,2,0) at offset (1,0,0) give (3,0,-2).
        return fromBt(rb->getVelocityInLocalPoint(toBt(worldPoint) - rb->getCenterOfMassPosition()));
    }
    return storedVelocity_ + Vector3::cross(storedAngularVelocity_, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::movePosition(const Vector3& p) {
    transform().setPosition(p);
}
void Rigidbody::moveRotation(const Quaternion& q) {
    transform().setRotation(q);
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
    pending_.push_back({force, {}, {}, false, mode});
}

void Rigidbody::addRelativeForce(const Vector3& localForce, ForceMode mode) {
    // Turned to world space at the call, so a rotation before the next step does not redirect the
    // force.
    addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
    pending_.push_back({{}, torque, {}, false, mode});
}

void Rigidbody::addRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    addTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    // The flag marks the point as set, since the world origin is a valid point too.
    pending_.push_back({force, {}, worldPoint, true, mode});
}

void Rigidbody::addExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 centre = worldCenterOfMass();
    const float distance = Vector3::distance(centre, position);
    if (radius > 0.0f && distance >= radius) return;
    const float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The falloff uses the real distance, the direction the lowered point. Force 100, radius 10,
    // upwardsModifier 3 and a body 4 m along x: scale 0.6, direction (0.8,0.6,0), so the push is
    // (48,36,0).
    Vector3 dir = (centre - (position - Vector3::up() * upwardsModifier)).normalized();
    // A centre exactly on the lowered point gives no direction, so the push goes straight up.
    if (dir == Vector3{}) dir = Vector3::up();
    addForce(dir * (force * scale), mode);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* rb = live(*this);
    return rb != nullptr && rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (btRigidBody* rb = live(*this)) rb->activate(true);
}

void Rigidbody::sleep() {
    btRigidBody* rb = live(*this);
    if (rb == nullptr || kinematic_) return;
    // Zeroed first, so the body does not resume its old motion when woken. Forces already queued
    // stay in pending_.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::onEnable() {
    world().service<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    if (auto* physics = world().findService<PhysicsWorld>()) physics->removeBody(*this);
}

}  // namespace engine
