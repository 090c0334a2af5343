#pragma once
// Base of every collider. A collider on an object with a Rigidbody (on itself or a parent) is
// part of that body; one without is static geometry that still follows its Transform when code
// moves it. A trigger collider reports overlaps instead of blocking. Colliders join the physics
// world when enabled and leave it when disabled, deactivated or destroyed; leaving ends every
// overlap with an exit callback on both sides.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/bounds.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderEntry;
struct PhysicsAccess;
}  // namespace detail

/// The geometry of a collider in its own space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 size{1.0f, 1.0f, 1.0f};                  // box
    float radius = 0.5f;                             // sphere, capsule
    float height = 2.0f;                             // capsule, end to end
    int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* indices = nullptr;       // mesh, three per triangle
};

class Collider : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    /// A trigger reports enter, stay and exit instead of blocking.
    void setTrigger(bool trigger);
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& center);
    /// The body this collider belongs to, or null for static geometry.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider (from the physics world once it has joined).
    Bounds bounds() const;
    /// The collider's geometry; subclasses describe theirs.
    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    /// Subclasses call this when their geometry changes.
    void shapeChanged();

private:
    // Engine bookkeeping, kept by the physics world through detail::PhysicsAccess.
    friend struct detail::PhysicsAccess;
    bool isTrigger_ = false;
    Vector3 center_;
    detail::ColliderEntry* entry_ = nullptr;  // owned by the physics world
};

/// A box of `size` around `center`.
class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }
    void setSize(const Vector3& size);
    ColliderShape shape() const override;

private:
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

/// A sphere of `radius` around `center`; scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

/// A capsule along one axis: `height` end to end, including the two half spheres.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    /// 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void setDirection(int axis);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

/// Triangle geometry in the object's space: the static city, terrain, large props. A mesh
/// collider on a non-kinematic body is refused (logged) and acts as static geometry.
class MeshCollider final : public Collider {
public:
    /// Replaces the triangles; `indices` holds three vertex indices per triangle. Bad input
    /// (an index out of range, a count not divisible by three) is logged and leaves the mesh empty.
    void setMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    ColliderShape shape() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
