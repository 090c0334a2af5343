/*
 * Holds the settings of each collider kind and keeps the physics world told of them. Setters bring
 * values into range, store them and end in shapeChanged(), which notifies the world only once the
 * collider has an entry there. Enabling and disabling add and remove the collider, and shape()
 * describes the current geometry on request.
 */
#include "platform/physics/collider.hpp"

#include <algorithm>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/detail/bullet_world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vector3& center) {
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (entry_ == nullptr) return;
    if (auto* physics = world().findService<PhysicsWorld>()) physics->colliderChanged(*this);
}

// The entry's stored answer serves while it is not dirty. Otherwise the parents are searched, and
// a body found there counts only if it has its own physics entry.
Rigidbody* Collider::attachedRigidbody() const {
    if (entry_ != nullptr && !entry_->dirty) return entry_->attached;
    Rigidbody* rb = gameObject().getComponentInParent<Rigidbody>();
    return rb != nullptr && detail::PhysicsAccess::entry(*rb) != nullptr ? rb : nullptr;
}

Bounds Collider::bounds() const {
    if (entry_ != nullptr && entry_->shape) {
        btVector3 lo, hi;
        btTransform frame;
        // In the world, the box follows the physics object's transform; otherwise it is built from
        // the Transform.
        if (entry_->object && entry_->inWorld) {
            entry_->object->getCollisionShape()->getAabb(entry_->object->getWorldTransform(), lo, hi);
        } else {
            const Quaternion q = transform().rotation();
            // The centre is scaled before it is rotated: scale (2,1,1) and centre (1,0,0) give an
            // offset of (2,0,0) before rotation.
            const Vector3 p = transform().position() + q * Vector3::scale(transform().lossyScale(), center_);
            entry_->shape->getAabb(btTransform(detail::toBt(q), detail::toBt(p)), lo, hi);
        }
        Bounds b(detail::fromBt((lo + hi) * 0.5f), detail::fromBt(hi - lo));
        return b;
    }
    // With no shape yet, the result is a box of zero size.
    return Bounds(transform().position() + center_, Vector3{});
}

void Collider::onEnable() {
    world().service<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    // The lookup may find no physics world, and then there is nothing to leave.
    if (auto* physics = world().findService<PhysicsWorld>()) physics->removeCollider(*this);
}

void BoxCollider::setSize(const Vector3& size) {
    // Negative sizes become 0 on each axis separately: (-2,1,3) is stored as (0,1,3).
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y), std::max(0.0f, size.z)};
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

void SphereCollider::setRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = std::max(0.0f, height);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Out-of-range axes go to the nearest valid one: -1 becomes 0 and 5 becomes 2.
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    const auto bad = std::find_if(indices.begin(), indices.end(),
                                  [&](int i) { return i < 0 || static_cast<size_t>(i) >= vertices.size(); });
    if (indices.size() % 3 != 0 || bad != indices.end()) {
        // The message must be built before the vectors are cleared, since it reads their sizes and
        // *bad. It reads *bad only when the count divides by three, as bad may be the end iterator
        // otherwise.
        Log::error("MeshCollider on '" + gameObject().path() + "': " +
                   (indices.size() % 3 != 0
                        ? "index count " + std::to_string(indices.size()) + " is not a multiple of 3"
                        : "index " + std::to_string(*bad) + " is outside the " +
                              std::to_string(vertices.size()) + " vertices") +
                   "; the mesh is left empty");
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // These pointers borrow the collider's own vectors, so the returned shape must not outlive it,
    // and a later setMesh() changes what they show.
    s.vertices = &vertices_;
    s.indices = &indices_;
    return s;
}

}  // namespace engine
