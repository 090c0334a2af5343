#include "platform/physics/detail/dynamics_world.hpp"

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

bool segmentTouchesAabb(const btVector3& from, const btVector3& to, const btVector3& lo,
                        const btVector3& hi) {
    btScalar enter = 0.0f, exit = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const btScalar d = to[i] - from[i];
        if (d == btScalar(0)) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        btScalar t1 = (lo[i] - from[i]) / d;
        btScalar t2 = (hi[i] - from[i]) / d;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    return true;
}

BoxEntry segmentEntersBox(const btVector3& from, const btVector3& to, const btTransform& frame,
                          const btVector3& half, btScalar margin, btScalar& fraction, btVector3& normal) {
    const btVector3 o = frame.invXform(from);
    const btVector3 d = frame.getBasis().transpose() * (to - from);
    btScalar enter = -1.0f, exit = 1.0f;
    int axis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (o[i] < -half[i] || o[i] > half[i]) inside = false;
        if (d[i] == btScalar(0)) {
            if (o[i] < -half[i] || o[i] > half[i]) return BoxEntry::Miss;
            continue;
        }
        btScalar t1 = (-half[i] - o[i]) / d[i];
        btScalar t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return BoxEntry::Miss;
    }
    if (inside) return BoxEntry::Unsure;
    if (axis < 0 || enter < btScalar(0) || enter > btScalar(1)) return BoxEntry::Miss;
    // On the flat of a face the rounded box and the sharp one share the point of entry (the
    // rounded one lies inside the sharp one); near an edge they part.
    for (int i = 0; i < 3; ++i) {
        if (i != axis && std::fabs(o[i] + d[i] * enter) > half[i] - margin) return BoxEntry::Unsure;
    }
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
    normal = frame.getBasis() * n;
    fraction = enter;
    return BoxEntry::Hit;
}

namespace {

struct BoxHit {
    int child;  // -1 for a box standing alone
    btScalar fraction;
    btVector3 normal;
};

/// The exact hits of a segment on an object made of boxes (one, or a compound of them); false
/// when the object holds another shape or a box the exact test is unsure of.
bool boxHits(const btCollisionShape* shape, const btTransform& frame, const btVector3& from,
             const btVector3& to, btAlignedObjectArray<BoxHit>& hits) {
    auto test = [&](const btCollisionShape* s, const btTransform& f, int child) {
        if (s->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        const auto* box = static_cast<const btBoxShape*>(s);
        BoxHit h{child, 0.0f, btVector3(0, 0, 0)};
        switch (segmentEntersBox(from, to, f, box->getHalfExtentsWithMargin(), box->getMargin(), h.fraction,
                                 h.normal)) {
            case BoxEntry::Miss:
                return true;
            case BoxEntry::Hit:
                hits.push_back(h);
                return true;
            case BoxEntry::Unsure:
                return false;
        }
        return false;
    };
    if (!shape->isCompound()) return test(shape, frame, -1);
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        if (!test(compound->getChildShape(i), frame * compound->getChildTransform(i), i)) return false;
    }
    return true;
}

struct RayDriver final : btBroadphaseRayCallback {
    const btVector3 from, to;
    const btTransform fromFrame, toFrame;
    btCollisionWorld::RayResultCallback& cb;
    btAlignedObjectArray<BoxHit> hits;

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
        const btTransform& frame = object->getWorldTransform();
        hits.resize(0);
        if (!boxHits(shape, frame, from, to, hits)) {
            btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, shape, frame, cb);
            return true;
        }
        for (int i = 0; i < hits.size(); ++i) {
            // Reported as Bullet's own convex ray test does: only nearer than the best so far,
            // the normal in world space, a compound's child by its index.
            const BoxHit& h = hits[i];
            if (h.fraction >= cb.m_closestHitFraction) continue;
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = h.child;
            btCollisionWorld::LocalRayResult r(object, h.child >= 0 ? &info : nullptr, h.normal, h.fraction);
            cb.addSingleResult(r, true);
        }
        return true;
    }
};

}  // namespace

void DynamicsWorld::rayTest(const btVector3& from, const btVector3& to, RayResultCallback& callback) const {
    RayDriver driver(from, to, callback);
    m_broadphasePairCache->rayTest(from, to, driver);
}

}  // namespace engine::detail
