// Ray, line, sphere and box queries of PhysicsWorld. Layer masks and triggers are judged per
// collider (a body's compound can hold colliders of several objects), so the callbacks look at
// every candidate hit rather than at Bullet's broadphase groups.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/detail/bullet_world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {

using detail::fromBt;
using detail::toBt;

namespace {

// Hit distances are computed as fraction times length, so the length must be finite. With an
// unlimited maxDistance nothing past 100 000 units is found, while a larger finite value is used
// as given.
constexpr float kFarAway = 1.0e5f;  // stands in for an infinite ray

// Collide and Ignore override the world's setting, and only UseGlobal reads queriesHitTriggers.
// Each query settles this once, before its callback is built, so the answer cannot change midway
// through.
bool hitsTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

// Needs a non-null collider. A zero-length normal is passed through as it is, since normalizing it
// would divide by zero. For a collider attached to a body, the transform reported is the body's
// and not the collider's own, so a hit on one part of a compound leads to the whole.
void fillHit(RaycastHit& out, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    out.point = fromBt(point);
    out.normal = fromBt(normal.length2() > 0 ? normal.normalized() : normal);
    out.distance = distance;
    out.collider = c;
    out.rigidbody = c->attachedRigidbody();
    out.transform = out.rigidbody ? &out.rigidbody->transform() : &c->transform();
}

// Works in two modes. For the closest hit, every accepted hit lowers m_closestHitFraction, which
// shortens the rest of the search, and `found` holds one entry at most. With `all` set the
// fraction stays at its starting value, so nothing further along is culled and `found` gathers
// hits in the order they are reported.
struct RayCallback : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    bool triggers;
    bool all;
    struct Found {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    std::vector<Found> found;
    RayCallback(LayerMask m, bool t, bool a) : mask(m), triggers(t), all(a) {
        // The default ray test against convex shapes drifts on large boxes (the ground).
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // A coarse test per object, made before any shape is tested. A compound may pass because of
    // one child and then be hit on another, so addSingleResult still has to judge the collider
    // itself.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) &&
               PhysicsWorld::Impl::mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                             mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Hits without shape info, such as those from rayAgainstBox, get index -1.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = detail::colliderOf(r.m_collisionObject, nullptr, index);
        // Returning the fraction unchanged keeps the search range as it was, so a refused collider
        // does not hide an accepted one behind it.
        if (!PhysicsWorld::Impl::accepts(c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;
        if (all) {
            found.push_back({c, r.m_hitFraction, n});
            return m_closestHitFraction;
        }
        // No comparison with the earlier hit is made here, because candidates are expected to be
        // nearer already: after a hit at 0.25, rayAgainstBox drops one at 0.5 before calling this.
        m_closestHitFraction = r.m_hitFraction;
        found.assign(1, {c, r.m_hitFraction, n});
        return r.m_hitFraction;
    }
};

// Keeps the nearest accepted hit of a moving convex shape. `collider` stays null until a hit is
// accepted, which is how sweep() tells a miss. The four path vectors must be filled in before the
// sweep starts, because needsCollision reads them.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    LayerMask mask;
    bool triggers;
    Collider* collider = nullptr;
    btVector3 point, normal;
    // The sweep: the path of the shape's origin and the shape's box about it.
    btVector3 from, to, shapeMin, shapeMax;
    SweepCallback(LayerMask m, bool t) : mask(m), triggers(t) {}
    // Growing the obstacle's box by the shape's box lets the path be tested as a plain segment.
    // With a shape spanning -0.5 to 0.5 on x and an obstacle spanning 2 to 3, the origin's path is
    // tested against 1.5 to 3.5.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!ConvexResultCallback::needsCollision(proxy) ||
            !PhysicsWorld::Impl::mayAccept(object, mask, triggers))
            return false;
        // The broadphase tree holds loose boxes; the box of an object that Bullet does not move
        // is tight and current, and the swept shape can only meet what its path's box touches.
        return !object->isStaticOrKinematicObject() ||
               detail::segmentTouchesAabb(from, to, proxy->m_aabbMin - shapeMax, proxy->m_aabbMax - shapeMin);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = detail::colliderOf(r.m_hitCollisionObject, nullptr, index);
        if (!PhysicsWorld::Impl::accepts(c, mask, triggers)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        // Despite its name, this point is already in world space in Bullet's convex sweeps, so
        // unlike the normal it needs no conversion.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Shared by sphereCast and boxCast. The shape keeps one rotation from start to end, so a single
// box about its origin serves the whole path. `hit` may be null when only the answer matters.
bool sweep(const PhysicsWorld& w, const btConvexShape& shape, const Vector3& origin, const Quaternion& rot,
           const Vector3& direction, RaycastHit* hit, float maxDistance, LayerMask mask,
           QueryTriggerInteraction q) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3{}) return false;
    // A negative maxDistance becomes a sweep of zero length here, whereas raycast returns early
    // for it.
    const float len = std::isfinite(maxDistance) ? std::max(0.0f, maxDistance) : kFarAway;
    SweepCallback cb(mask, hitsTriggers(w, q));
    const btTransform from(toBt(rot), toBt(origin));
    const btTransform to(toBt(rot), toBt(origin + dir * len));
    cb.from = from.getOrigin();
    cb.to = to.getOrigin();
    // Only the rotation goes in, giving a box relative to the shape's origin. Adding the position
    // would count it twice, since cb.from and cb.to already carry it.
    shape.getAabb(btTransform(from.getRotation()), cb.shapeMin, cb.shapeMax);
    detail::PhysicsAccess::impl(w).dynamics.convexSweepTest(&shape, from, to, cb);
    if (cb.collider == nullptr) return false;
    // The distance is how far the origin travelled, not how far away the contact point lies. A
    // sphere of radius 0.5 cast 10 units at a wall 3 units ahead stops near 2.5, a fraction of
    // about 0.25.
    if (hit) fillHit(*hit, cb.collider, cb.point, cb.normal, cb.m_closestHitFraction * len);
    return true;
}

}  // namespace

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) const {
    // Normalizing makes maxDistance count in world units whatever the length of `direction`.
    const Vector3 dir = direction.normalized();
    if (dir == Vector3{} || maxDistance <= 0.0f) return false;
    const float len = std::isfinite(maxDistance) ? maxDistance : kFarAway;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * len);
    RayCallback cb(mask, hitsTriggers(*this, triggers), false);
    impl_->dynamics.rayTest(from, to, cb);
    if (cb.found.empty()) return false;
    if (hit) {
        const auto& f = cb.found.front();
        // The same fraction gives both point and distance: 0.25 along a ray of length 20 is a hit
        // at distance 5.
        fillHit(*hit, f.collider, from.lerp(to, f.fraction), f.normal, f.fraction * len);
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> out;
    const Vector3 dir = direction.normalized();
    if (dir == Vector3{} || maxDistance <= 0.0f) return out;
    const float len = std::isfinite(maxDistance) ? maxDistance : kFarAway;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * len);
    RayCallback cb(mask, hitsTriggers(*this, triggers), true);
    impl_->dynamics.rayTest(from, to, cb);
    // Hits arrive in the order the broadphase visits objects, not by distance. Sorting has to come
    // before the loop below, which keeps the first hit of each collider and so the nearest. A mesh
    // crossed at 0.2 and 0.6 with another collider at 0.4 yields the mesh at 0.2, then the other.
    // Equal fractions come out in no fixed order.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& f : cb.found) {
        // One hit per collider: a mesh reports each triangle the ray crosses.
        if (std::any_of(out.begin(), out.end(),
                        [&](const RaycastHit& h) { return h.collider == f.collider; }))
            continue;
        RaycastHit h;
        fillHit(h, f.collider, from.lerp(to, f.fraction), f.normal, f.fraction * len);
        out.push_back(h);
    }
    return out;
}

bool PhysicsWorld::linecast(const Vector3& start, const Vector3& end, RaycastHit* hit, LayerMask mask,
                            QueryTriggerInteraction triggers) const {
    const Vector3 d = end - start;
    // Coinciding ends give a length of zero, which raycast answers with false.
    return raycast(start, d, hit, d.magnitude(), mask, triggers);
}

// Colliders are listed once each, in the order contacts are reported and not by distance. A
// negative radius finds nothing, while zero is raised to a tiny sphere that can still touch
// things.
std::vector<Collider*> PhysicsWorld::overlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) const {
    std::vector<Collider*> out;
    if (radius < 0.0f) return out;
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world. It lives on the stack for this one test, and its
    // address tells the callback which side of a contact is the query.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        LayerMask mask;
        bool triggers;
        std::vector<Collider*>* out;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            // Bullet also reports points where the surfaces are close but still apart. Only
            // touching or overlapping ones count.
            if (cp.getDistance() > 0.0f) return 0;
            // The probe can be on either side of the pair, so the other side's object and index
            // must be picked together.
            const bool aIsProbe = a->getCollisionObject() == probe;
            const btCollisionObjectWrapper* other = aIsProbe ? b : a;
            Collider* c = detail::colliderOf(other->getCollisionObject(), other->getCollisionShape(),
                                             aIsProbe ? indexB : indexA);
            // One collider can produce several contact points, hence the search before adding.
            if (PhysicsWorld::Impl::accepts(c, mask, triggers) &&
                std::find(out->begin(), out->end(), c) == out->end()) {
                out->push_back(c);
            }
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = hitsTriggers(*this, triggers);
    cb.out = &out;
    impl_->dynamics.contactTest(&probe, cb);
    return out;
}

bool PhysicsWorld::sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) const {
    // A zero or negative radius is raised to 1e-4 here, so unlike overlapSphere the cast still
    // runs.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return sweep(*this, sphere, origin, Quaternion::identity(), direction, hit, maxDistance, mask, triggers);
}

bool PhysicsWorld::boxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                           const Quaternion& orientation, RaycastHit* hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) const {
    // Each axis has its own minimum, so a flat box keeps some thickness: half extents (1, 0, 1)
    // are swept as (1, 0.001, 1).
    btBoxShape box(btVector3(std::max(halfExtents.x, 1e-3f), std::max(halfExtents.y, 1e-3f),
                             std::max(halfExtents.z, 1e-3f)));
    return sweep(*this, box, center, orientation, direction, hit, maxDistance, mask, triggers);
}

}  // namespace engine
