#pragma once
// The physics service of a world, on Bullet. It steps at the fixed step, right after the
// components' onFixedUpdate:
//   1. colliders and bodies added, removed or changed since the last step are (re)built;
//   2. Transforms moved by code are pushed: static and kinematic colliders follow them, a
//      dynamic body whose Transform changed since the last step is teleported;
//   3. wheels cast their rays and push their bodies, queued forces and drag are applied;
//   4. Bullet steps once by the fixed step;
//   5. dynamic bodies write their pose back to their Transforms;
//   6. contacts are compared with the last step and the enter, stay and exit callbacks go to
//      every enabled component of both objects (and of the objects holding their bodies).
// Pairs follow the usual rules: a trigger needs a body or a character controller on at least one
// side, a solid contact needs a dynamic body on one side, and colliders of one body never meet.
// Queries see the poses of the last step (call syncTransforms() after moving things by code).
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/services.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"
#include "platform/physics/physics_layers.hpp"

namespace engine {

class World;
class Collider;
class Rigidbody;
class Transform;
class CharacterController;
class WheelCollider;
namespace detail {
struct PhysicsAccess;
}

/// The result of a cast. Pointers are valid for the frame only.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The body the collider belongs to, or null.
    Rigidbody* rigidbody = nullptr;
    /// The Transform of the body's object, or of the collider's when it has none.
    Transform* transform = nullptr;
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld final : public FrameSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Settings ------------------------------------------------------------------------------
    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g);
    /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers.
    bool queriesHitTriggers = true;
    /// Stops (or restores) collisions and trigger overlaps between two layers.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    /// The layers that `layer` collides with.
    LayerMask collisionMask(int layer) const;

    // --- Queries -------------------------------------------------------------------------------
    /// The nearest collider on `mask` along the ray; `hit` may be null.
    bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                 float maxDistance = kInfiniteDistance, LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// Every collider on `mask` along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfiniteDistance,
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// Whether anything on `mask` lies between `start` and `end`.
    bool linecast(const Vector3& start, const Vector3& end, RaycastHit* hit = nullptr,
                  LayerMask mask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// Every collider on `mask` touching or inside the sphere.
    std::vector<Collider*> overlapSphere(
        const Vector3& center, float radius, LayerMask mask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// A sphere swept along the ray; the nearest collider it meets.
    bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit = nullptr,
                    float maxDistance = kInfiniteDistance, LayerMask mask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// A box (half extents, rotation) swept along the ray; the nearest collider it meets.
    bool boxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                 const Quaternion& orientation, RaycastHit* hit = nullptr,
                 float maxDistance = kInfiniteDistance, LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    /// Pushes every Transform moved by code since the last step into the physics world now.
    void syncTransforms();

    // --- Frame ---------------------------------------------------------------------------------
    void fixedStep(float dt) override;
    /// Number of colliders and bodies in the world (for tests and tools).
    int colliderCount() const;
    int bodyCount() const;
    /// Number of touching pairs whose contacts the last step followed for enter, stay and exit
    /// callbacks: those with a trigger or a collision listener on either side.
    int followedPairCount() const;

    /// The Bullet side, for the physics .cpp files (its header includes Bullet).
    struct Impl;

private:
    // Engine bookkeeping: the physics components report themselves here, and the physics .cpp
    // files reach the Bullet side through detail::PhysicsAccess.
    friend struct detail::PhysicsAccess;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }
    friend class Collider;
    friend class Rigidbody;
    friend class WheelCollider;
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void bodyChanged(Rigidbody& b);
    void addWheel(WheelCollider& w);
    void removeWheel(WheelCollider& w);

    World& world_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
