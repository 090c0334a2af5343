/*
 * Simulates wheels as rays that carry a body on springs and grip the ground. stepWheels finds each
 * wheel's body, casts the ray through WheelRay, turns the hit into suspension and tyre forces on
 * the Bullet body, and stores contact, rpm and drawing state back on the wheel. The component's
 * own methods only hand out that stored result. Forces are added with applyForce, so stepWheels
 * has to run before Bullet's step of the same fixed step.
 */
#include "platform/physics/wheel_collider.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/math/mathf.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/detail/bullet_world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {

using detail::fromBt;
using detail::toBt;

// Leaves `hit` untouched when the wheel is in the air.
bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    hit.collider = hitCollider_.get();
    return true;
}

void WheelCollider::setContact(bool grounded, const WheelHit& hit, float rpm) {
    grounded_ = grounded;
    hit_ = hit;
    hitCollider_ = hit.collider;
    // The collider is kept only in hitCollider_, so hit_ holds no raw pointer between steps;
    // getGroundHit fills it in again.
    hit_.collider = nullptr;
    rpm_ = rpm;
}

void WheelCollider::getWorldPose(Vector3& position, Quaternion& rotation) const {
    const Rigidbody* rb = body_.get();
    const Quaternion bodyRot = rb ? rb->transform().rotation() : transform().rotation();
    const Vector3 up = bodyRot * Vector3::up();
    // The centre hangs below the mount by the travel not yet used: with 0.3 m of travel and 0.1 m
    // compressed it sits 0.2 m down. In the air compression is 0 and the wheel hangs fully
    // extended.
    position = transform().position() - up * (suspensionDistance - state_.compression);
    rotation = bodyRot * Quaternion::euler(state_.spin, steerAngle, 0.0f);
}

void WheelCollider::onEnable() {
    body_ = gameObject().getComponentInParent<Rigidbody>();
    world().service<PhysicsWorld>().addWheel(*this);
}

void WheelCollider::onDisable() {
    if (auto* physics = world().findService<PhysicsWorld>()) physics->removeWheel(*this);
    grounded_ = false;
    hitCollider_.reset();
}

namespace detail {

namespace {
/// The nearest solid collider below the wheel that is not part of its own car.
struct WheelRay : btCollisionWorld::RayResultCallback {
    const btCollisionObject* self;
    const Rigidbody* selfBody;
    LayerMask mask;
    Collider* collider = nullptr;
    btVector3 normal;
    // Sorts out whole objects before their shapes are tested; addSingleResult checks again once
    // the collider that was struck is known.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && RayResultCallback::needsCollision(proxy) &&
               PhysicsWorld::Impl::mayAccept(object, mask, false);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_collisionObject == self) return m_closestHitFraction;
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = colliderOf(r.m_collisionObject, nullptr, index);
        // Returning the unchanged fraction ignores this hit without shortening the ray, so ground
        // behind a rejected collider is still found.
        if (!PhysicsWorld::Impl::accepts(c, mask, false) || c->attachedRigidbody() == selfBody)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // Bullet may report the normal in the object's space; stepWheels needs it in world space.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};
}  // namespace

// The first pass must finish before the second, which divides each body's mass by its full wheel
// count. A dt of 0 is turned away because the tyre forces divide by it.
void stepWheels(PhysicsWorld::Impl& impl, const PhysicsWorld& world, float dt) {
    if (impl.wheels.empty() || dt <= 0.0f) return;
    std::map<const Rigidbody*, int> wheelsOf;  // only counted, never iterated
    for (WheelCollider* w : impl.wheels) {
        // A wheel without a body looks again each step, so it picks up a Rigidbody added above it
        // after onEnable.
        if (w->attachedRigidbody() == nullptr)
            detail::PhysicsAccess::setAttachedRigidbody(*w,
                                                        w->gameObject().getComponentInParent<Rigidbody>());
        if (Rigidbody* rb = w->attachedRigidbody()) wheelsOf[rb]++;
    }
    // Runs over a copy, so changes to impl.wheels cannot invalidate the loop.
    for (WheelCollider* w : std::vector<WheelCollider*>(impl.wheels)) {
        Rigidbody* rb = w->attachedRigidbody();
        BodyEntry* be = rb ? detail::PhysicsAccess::entry(*rb) : nullptr;
        if (be == nullptr || !be->inWorld || !be->rb) {
            detail::PhysicsAccess::setContact(*w, false, {}, 0.0f);
            continue;
        }
        btRigidBody& body = *be->rb;
        const Quaternion bodyRot = rb->transform().rotation();
        const Vector3 up = bodyRot * Vector3::up();
        const Vector3 mount = w->transform().position();
        const float radius = std::max(0.01f, w->radius);
        const float travel = std::max(0.0f, w->suspensionDistance);
        const float length = travel + radius;

        WheelRay ray;
        ray.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        ray.self = &body;
        ray.selfBody = rb;
        ray.mask = world.collisionMask(w->gameObject().layer());
        const btVector3 from = toBt(mount), to = toBt(mount - up * length);
        impl.dynamics.rayTest(from, to, ray);
        auto& st = detail::PhysicsAccess::state(*w);
        // In the air the wheel coasts, losing 2% of its rpm per step: 100, 98, 96.04. One rpm is 6
        // degrees per second, hence the factor for spin.
        if (ray.collider == nullptr) {
            st.compression = 0.0f;
            const float rpm = w->rpm() * 0.98f;
            st.spin = mathf::wrapDegrees(st.spin + rpm * 6.0f * dt);
            detail::PhysicsAccess::setContact(*w, false, {}, rpm);
            continue;
        }
        const float d = ray.m_closestHitFraction * length;
        // With radius 0.35 and travel 0.3 the ray is 0.65 m long; a hit at 0.5 m means 0.15 m of
        // compression, and 5250 N from a spring of 35000.
        const float x = std::clamp(length - d, 0.0f, travel);
        // Compression speed from the body's motion, not from the last step: a wheel that just
        // touched down would otherwise see its whole compression arrive in one step.
        const btVector3 mountVelocity = body.getVelocityInLocalPoint(from - body.getCenterOfMassPosition());
        // Positive while the mount moves down towards the ground, so the damper resists both
        // compression and rebound.
        const float compressionSpeed = -mountVelocity.dot(toBt(up));
        st.compression = x;
        float fs = w->suspensionSpring.spring * x + w->suspensionSpring.damper * compressionSpeed;
        // Past full travel the extra depth meets a spring ten times as stiff. A hit at 0.3 m in
        // the same example gives 10500 N plus 17500 N for the last 0.05 m.
        if (length - d > travel)
            fs += w->suspensionSpring.spring * 10.0f * (length - d - travel);  // bump stop
        // On a fast rebound the damper can outweigh the spring; the clamp keeps the wheel from
        // pulling the body down.
        fs = std::max(0.0f, fs);

        const Vector3 contact = fromBt(from.lerp(to, ray.m_closestHitFraction));
        Vector3 normal = fromBt(ray.normal).normalized();
        if (normal == Vector3{}) normal = up;
        // Steers in the body's space, then flattens the heading onto the ground so that tyre
        // forces run along the surface.
        Vector3 fwd =
            Vector3::projectOnPlane(
                bodyRot * (Quaternion::angleAxis(w->steerAngle, Vector3::up()) * Vector3::forward()), normal)
                .normalized();
        // The projection vanishes when the heading points along the normal.
        if (fwd == Vector3{}) fwd = bodyRot * Vector3::forward();
        const Vector3 side = Vector3::cross(normal, fwd).normalized();
        const btVector3 com = body.getCenterOfMassPosition();
        const Vector3 v = fromBt(body.getVelocityInLocalPoint(toBt(contact) - com));
        const float vLong = Vector3::dot(v, fwd);
        const float vLat = Vector3::dot(v, side);

        WheelHit hit;
        hit.point = contact;
        hit.normal = normal;
        hit.forwardDir = fwd;
        hit.sidewaysDir = side;
        hit.force = fs;
        hit.forwardSlip = vLong;
        hit.sidewaysSlip = vLat;
        hit.collider = ray.collider;
        // Taken from ground speed, as if rolling without slip: 10 m/s on a 0.35 m radius is about
        // 273 rpm.
        const float rpm = vLong / (2.0f * mathf::kPi * radius) * 60.0f;
        st.spin = mathf::wrapDegrees(st.spin + rpm * 6.0f * dt);
        detail::PhysicsAccess::setContact(*w, true, hit, rpm);
        // A kinematic body still gets contact, rpm and spin, but no forces.
        if (rb->isKinematic()) continue;

        // Tyre forces: what it takes to stop the contact sliding, bounded by grip.
        const float share = rb->mass() / static_cast<float>(std::max(1, wheelsOf[rb]));
        const float gripLong = std::max(0.0f, w->forwardFriction.stiffness) * fs;
        const float gripLat = std::max(0.0f, w->sidewaysFriction.stiffness) * fs;
        float fLong = w->motorTorque / radius;
        const float brake = std::max(0.0f, w->brakeTorque) / radius;
        // The force that would stop this wheel's share of the mass within one step. A 1200 kg car
        // on four wheels has a share of 300 kg; at 2 m/s and dt 0.02 that is 30000 N. Capping the
        // brake there keeps it from driving the car backwards.
        const float stopForce = std::fabs(vLong) * share / dt;
        fLong -= (vLong >= 0.0f ? 1.0f : -1.0f) * std::min(brake, stopForce);
        fLong = std::clamp(fLong, -gripLong, gripLong);
        const float fLat = std::clamp(-vLat * share / dt, -gripLat, gripLat);

        body.applyForce(toBt(up * fs), toBt(contact) - com);
        // Grip acts at the height of the centre of mass, which keeps cars from rolling over.
        btVector3 rel = toBt(contact) - com;
        // Removes only the part of the offset along up. The rest stays as a lever, so front and
        // rear grip can still turn the car.
        rel -= toBt(up) * rel.dot(toBt(up));
        body.applyForce(toBt(fwd * fLong + side * fLat), rel);
        // applyForce does not wake a sleeping body, so a driven or moving wheel does. Below these
        // speeds a parked car is left free to fall asleep.
        if (w->motorTorque != 0.0f || std::fabs(vLong) > 0.05f || std::fabs(vLat) > 0.05f)
            body.activate(true);
    }
}

}  // namespace detail

}  // namespace engine
