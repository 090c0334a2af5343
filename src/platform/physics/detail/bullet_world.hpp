#pragma once
// Bullet-side records of the physics world. Included only by the physics .cpp files, so Bullet
// never reaches a public header.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/detail/dynamics_world.hpp"
#include "platform/physics/physics_layers.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace engine {

class GameObject;

namespace detail {

inline btVector3 toBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

enum ObjectKind : int { kKindCollider = 1, kKindBody = 2 };

struct BodyEntry;

/// The local placement of a Transform and of each of its parents, as last seen. A world pose
/// is a function of these alone, so while they hold nothing needs working out again (a world
/// pose costs a walk up the parents for every level).
class PoseChain {
public:
    /// Whether `t` and its parents still hold the values remembered.
    bool unchanged(const Transform& t) const;
    void remember(const Transform& t);
    /// Forgets what was seen: the next look finds a change.
    void forget() { links_.clear(); }

private:
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Link> links_;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  // when standing alone (static, trigger, controller)
    BodyEntry* body = nullptr;                  // when part of a body's compound
    Rigidbody* attached = nullptr;              // the body it moves with, either way
    bool dirty = true;
    bool inWorld = false;
    bool mover = false;           // a body or a character controller carries it
    bool controller = false;      // it is a character controller
    GameObject* owner = nullptr;  // colliders of one owner never meet
    Vector3 lastPos;
    Quaternion lastRot;
    PoseChain chain;
    // Whether a collision listener hears this collider, found once per step (listenerStep).
    std::uint64_t listenerStep = 0;
    bool listener = false;
};

struct BodyEntry {
    Rigidbody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderEntry*> members;
    bool dirty = true;
    bool inWorld = false;
    Vector3 lastPos;
    Quaternion lastRot;
    PoseChain chain;
    Vector3 preVelocity;
};

/// Which collider a Bullet object (and child or triangle index) stands for.
Collider* colliderOf(const btCollisionObject* object, const btCollisionShape* shape, int index);
/// The same, as the physics world's record of it.
ColliderEntry* colliderEntryOf(const btCollisionObject* object, int index);

using PairKey = std::pair<Collider*, Collider*>;

/// Orders engine objects by creation, so iteration (and the order bodies reach Bullet in) does
/// not depend on where the allocator put them.
struct BySerial {
    bool operator()(const Object* a, const Object* b) const { return a->serial() < b->serial(); }
};
struct PairBySerial {
    bool operator()(const PairKey& a, const PairKey& b) const {
        if (a.first != b.first) return a.first->serial() < b.first->serial();
        return a.second != b.second && a.second->serial() < b.second->serial();
    }
};

struct PairRecord {
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // seen from `first`
};

}  // namespace detail

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    mutable detail::DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    struct Filter final : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    } filter;

    std::uint32_t ignore[kLayerCount] = {};  // bit b of ignore[a]: layers a and b do not meet
    std::map<Collider*, std::unique_ptr<detail::ColliderEntry>, detail::BySerial> colliders;
    std::map<Rigidbody*, std::unique_ptr<detail::BodyEntry>, detail::BySerial> bodies;
    std::vector<WheelCollider*> wheels;
    // The two tables in the same order, flat, for the passes of every step; refreshed after an
    // entry comes or goes.
    std::vector<std::pair<Collider*, detail::ColliderEntry*>> colliderList;
    std::vector<std::pair<Rigidbody*, detail::BodyEntry*>> bodyList;
    bool listsDirty = true;
    std::map<detail::PairKey, detail::PairRecord, detail::PairBySerial> pairs;  // overlaps of the last step
    bool structureDirty = false;
    float lastDt = 0.02f;
    std::uint64_t stepCount = 0;

    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    void refreshLists();
    bool layersMeet(int a, int b) const { return (ignore[a] & (1u << b)) == 0; }
    /// Whether a query accepts a collider.
    static bool accepts(const Collider* c, LayerMask mask, bool triggers);
    /// Whether a query may accept any collider of a Bullet object: queries skip the others
    /// before the exact (costly) test against their shapes.
    static bool mayAccept(const btCollisionObject* object, LayerMask mask, bool triggers);
};

namespace detail {
/// The physics components' bookkeeping, for the physics .cpp files only (as EngineAccess is for
/// the core's): which Bullet record belongs to a collider or body, the forces a body gathered,
/// the wheels' suspension state and the Bullet side of the world.
struct PhysicsAccess {
    static ColliderEntry* entry(const Collider& c) { return c.entry_; }
    static void setEntry(Collider& c, ColliderEntry* e) { c.entry_ = e; }
    static BodyEntry* entry(const Rigidbody& b) { return b.entry_; }
    static void setEntry(Rigidbody& b, BodyEntry* e) { b.entry_ = e; }
    static auto& pendingForces(Rigidbody& b) { return b.pending_; }
    /// Velocities set before the body joined the world.
    static Vector3& storedVelocity(Rigidbody& b) { return b.storedVelocity_; }
    static Vector3& storedAngularVelocity(Rigidbody& b) { return b.storedAngularVelocity_; }
    static auto& state(WheelCollider& w) { return w.state_; }
    static void setContact(WheelCollider& w, bool grounded, const WheelHit& hit, float rpm) {
        w.setContact(grounded, hit, rpm);
    }
    static void setAttachedRigidbody(WheelCollider& w, Rigidbody* body) { w.body_ = body; }
    static PhysicsWorld::Impl& impl(PhysicsWorld& w) { return w.impl(); }
    static const PhysicsWorld::Impl& impl(const PhysicsWorld& w) { return w.impl(); }
};
}  // namespace detail

}  // namespace engine
