#pragma once
// Placement in the hierarchy: local position, rotation and scale relative to the parent, and the
// world values derived from them. Re-parenting keeps the world placement unless asked not to.
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p) {
        localPosition_ = p;
        poseChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q) {
        localRotation_ = q.normalized();
        poseChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s) {
        localScale_ = s;
        poseChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) {
        localRotation_ = Quaternion::euler(e);
        poseChanged();
    }

    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::euler(e)); }
    /// World scale, ignoring any shear from rotated non-uniform parents.
    Vector3 lossyScale() const;
    void setPositionAndRotation(const Vector3& p, const Quaternion& q) {
        setPosition(p);
        setRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(const Vector3& f) { setRotation(Quaternion::lookRotation(f, Vector3::up())); }

    void lookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void lookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        lookAt(target.position(), worldUp);
    }
    void translate(const Vector3& delta, Space space = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float degrees);

    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(const Vector3& world) const { return rotation().inverse() * world; }
    Vector3 transformVector(const Vector3& local) const;
    Vector3 inverseTransformVector(const Vector3& world) const;

    Transform* parent() const { return parent_; }
    /// Moves this transform under `parent` (null for the scene root). With worldPositionStays the
    /// world placement is kept; otherwise the local values are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// A direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

private:
    friend class GameObject;
    void detachChild(Transform* child);

    // The world pose, kept from one change to the next: most transforms are read many times a
    // frame (physics, cameras, wheels, AI) and written once or not at all.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Pose& worldPose() const;
    // This transform's local values or parent changed: it and everything under it work their
    // world pose out again when next asked. A stale transform's descendants are all stale.
    void poseChanged();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // The hierarchy links are kept consistent by the engine: a transform unlinks itself from
    // its parent and children before it is freed.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Pose pose_;
    mutable bool poseStale_ = true;
};

}  // namespace engine
