#include "platform/physics/detail/dynamics_world.hpp"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive() && !body->isStaticOrKinematicObject()) updateSingleAabb(body);
    }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    if (timeStep == btScalar(0)) return;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (body == nullptr || !body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING)
            continue;
        const btTransform& from = body->getInterpolationWorldTransform();
        const btTransform& to = body->getWorldTransform();
        if (!(from.getBasis() == to.getBasis())) {
            body->saveKinematicState(timeStep);
            continue;
        }
        const btVector3 v = (to.getOrigin() - from.getOrigin()) / timeStep;
        body->setLinearVelocity(v);
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setInterpolationLinearVelocity(v);
        body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body->setInterpolationWorldTransform(to);
    }
}

namespace {
// Narrows [enter, exit], in units of `d` from `o`, to where the line o + t·d is inside the box
// [lo, hi]; false when nothing of it is.
bool clipToBox(const btVector3& o, const btVector3& d, const btVector3& lo, const btVector3& hi,
               btScalar& enter, btScalar& exit) {
    for (int i = 0; i < 3; ++i) {
        if (d[i] == btScalar(0)) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        btScalar t1 = (lo[i] - o[i]) / d[i];
        btScalar t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    return true;
}
}  // namespace

bool segmentTouchesAabb(const btVector3& from, const btVector3& to, const btVector3& lo,
                        const btVector3& hi) {
    btScalar enter = 0, exit = 1;
    return clipToBox(from, to - from, lo, hi, enter, exit);
}

namespace {

// The distance along a ray (of unit direction, in the box's frame) to a box of half-size `core`
// grown by `radius` in every direction, which rounds its edges and corners; negative for a miss.
// A ray that starts inside does not meet it.
btScalar roundedBoxDistance(btVector3 o, btVector3 dir, const btVector3& core, btScalar radius) {
    const btVector3 outer = core + btVector3(radius, radius, radius);
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    if (!clipToBox(o, dir, -outer, outer, enter, exit) || exit < btScalar(0)) return -1;
    btScalar t = enter;
    if (t < btScalar(0)) {
        const btVector3 nearest(btClamped(o.x(), -core.x(), core.x()), btClamped(o.y(), -core.y(), core.y()),
                                btClamped(o.z(), -core.z(), core.z()));
        if ((o - nearest).length2() <= radius * radius) return -1;
        t = 0;
    }
    // Into the first octant, where the rounded edges and corner met are those about +core.
    btVector3 at = o + dir * t;
    for (int i = 0; i < 3; ++i) {
        if (at[i] < btScalar(0)) {
            at[i] = -at[i];
            o[i] = -o[i];
            dir[i] = -dir[i];
        }
    }
    // On a face: within the core's extent across two axes.
    int inside = 0;
    for (int i = 0; i < 3; ++i) inside += at[i] <= core[i] ? 1 : 0;
    if (inside >= 2) return t;

    // Otherwise on the nearest of the corner's ball and the three edges' cylinders.
    const btVector3 oc = o - core;
    const btScalar r2 = radius * radius;
    btScalar best = BT_LARGE_FLOAT;
    {
        const btScalar b = oc.dot(dir);
        const btScalar h = b * b - (oc.length2() - r2);
        if (h >= btScalar(0)) {
            const btScalar hit = -b - btSqrt(h);
            if (hit >= btScalar(0)) best = hit;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const btScalar a = dir[u] * dir[u] + dir[v] * dir[v];
        if (a <= btScalar(0)) continue;
        const btScalar b = oc[u] * dir[u] + oc[v] * dir[v];
        const btScalar h = b * b - a * (oc[u] * oc[u] + oc[v] * oc[v] - r2);
        if (h < btScalar(0)) continue;
        const btScalar hit = (-b - btSqrt(h)) / a;
        if (hit >= btScalar(0) && hit < best && btFabs(o[axis] + dir[axis] * hit) <= core[axis]) best = hit;
    }
    return best < BT_LARGE_FLOAT ? best : -1;
}

// A ray against a box, worked out exactly: the faces, and the edges and corners that the
// collision margin rounds off, as every contact with the box sees them. Most rays meet a box
// (the ground under each wheel, kerbs, walls), and Bullet's convex cast iterates its way to
// the same surface at a hundred times the cost.
void rayAgainstBox(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                   const btBoxShape& box, btCollisionWorld::RayResultCallback& cb) {
    const btTransform& frame = object.getWorldTransform();
    const btVector3 a = frame.invXform(from);
    const btVector3 d = frame.invXform(to) - a;
    const btScalar length = d.length();
    if (length <= btScalar(0)) return;
    const btVector3 dir = d / length;
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    const btScalar distance = roundedBoxDistance(a, dir, core, box.getMargin());
    if (distance < btScalar(0) || distance > length) return;
    const btScalar fraction = distance / length;
    if (fraction >= cb.m_closestHitFraction) return;
    const btVector3 p = a + dir * distance;
    btVector3 normal =
        p - btVector3(btClamped(p.x(), -core.x(), core.x()), btClamped(p.y(), -core.y(), core.y()),
                      btClamped(p.z(), -core.z(), core.z()));
    if (normal.length2() < SIMD_EPSILON) normal = -dir;
    normal.normalize();
    btCollisionWorld::LocalRayResult hit(&object, nullptr, frame.getBasis() * normal, fraction);
    cb.addSingleResult(hit, true);
}

struct RayDriver final : btBroadphaseRayCallback {
    const btVector3 from, to;
    const btTransform fromFrame, toFrame;
    btCollisionWorld::RayResultCallback& cb;

    RayDriver(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& c)
        : from(f),
          to(t),
          fromFrame(btQuaternion::getIdentity(), f),
          toFrame(btQuaternion::getIdentity(), t),
          cb(c) {
        // The broadphase walk needs these, worked out as Bullet does for its own rays.
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0 ? 1u : 0u;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(object->getBroadphaseHandle())) return true;
        // The broadphase tree holds loose boxes; the object's own box is tight. Only the box of
        // an object that Bullet does not move is sure to hold its shape between steps.
        if (object->isStaticOrKinematicObject() &&
            !segmentTouchesAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax))
            return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            rayAgainstBox(from, to, *object, *static_cast<const btBoxShape*>(shape), cb);
            return true;
        }
        btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, shape, object->getWorldTransform(), cb);
        return true;
    }
};

}  // namespace

void DynamicsWorld::rayTest(const btVector3& from, const btVector3& to, RayResultCallback& callback) const {
    RayDriver driver(from, to, callback);
    m_broadphasePairCache->rayTest(from, to, driver);
}

}  // namespace engine::detail
