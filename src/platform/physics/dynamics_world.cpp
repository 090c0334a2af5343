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

namespace {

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
        btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, object->getCollisionShape(),
                                        object->getWorldTransform(), cb);
        return true;
    }
};

}  // namespace

void DynamicsWorld::rayTest(const btVector3& from, const btVector3& to, RayResultCallback& callback) const {
    RayDriver driver(from, to, callback);
    m_broadphasePairCache->rayTest(from, to, driver);
}

}  // namespace engine::detail
