/*
 * Turns local placement into world placement and back, and keeps the parent and child links. Local
 * values are the stored truth; worldPose() derives the world pose on demand, recursing up the
 * parents and caching it at each level. World setters convert their argument through the parent,
 * store the local result and call poseChanged(), which marks the subtree stale. Code that writes a
 * local value or parent_ must make that call, or later reads return the old pose. Roots skip the
 * cache in the plain getters, since their local and world values agree.
 */
#include "platform/core/transform.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.hpp"

namespace engine {

namespace {
Vector3 divide(const Vector3& v, const Vector3& s) {
    // An axis scaled to 0 cannot be inverted, so it yields 0 instead of infinity or NaN: 6 over 2
    // gives 3, 6 over 0 gives 0.
    auto safe = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

// Each level does what the definitions do (the position through the parent's transformPoint,
// the rotation normalised, the lossy scale as a product), so a pose kept is bit for bit the pose
// worked out afresh.
const Transform::Pose& Transform::worldPose() const {
    if (!poseStale_) return pose_;
    if (parent_ == nullptr) {
        pose_ = {localPosition_, localRotation_, localScale_};
    } else {
        // The recursion refreshes stale ancestors first, so a fresh pose never sits below a stale
        // one. poseChanged() depends on that.
        const Pose& p = parent_->worldPose();
        pose_.position = p.position + p.rotation * Vector3::scale(p.scale, localPosition_);
        pose_.rotation = (p.rotation * localRotation_).normalized();
        pose_.scale = Vector3::scale(p.scale, localScale_);
    }
    poseStale_ = false;
    return pose_;
}

void Transform::poseChanged() {
    // If this one is stale, so is everything below it, and the walk can stop. Repeated writes
    // between reads therefore cost no further walks.
    if (poseStale_) return;
    poseStale_ = true;
    for (Transform* c : children_) c->poseChanged();
}

Vector3 Transform::position() const {
    return parent_ ? worldPose().position : localPosition_;
}

void Transform::setPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    poseChanged();
}

Quaternion Transform::rotation() const {
    return parent_ ? worldPose().rotation : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    // Solves parent * local = q for local. Renormalising keeps rounding from building up over many
    // turns.
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
    poseChanged();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? worldPose().scale : localScale_;
}

Vector3 Transform::transformPoint(const Vector3& local) const {
    const Pose& w = worldPose();
    return w.position + w.rotation * Vector3::scale(w.scale, local);
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    const Pose& w = worldPose();
    return divide(w.rotation.inverse() * (world - w.position), w.scale);
}

Vector3 Transform::transformVector(const Vector3& local) const {
    const Pose& w = worldPose();
    return w.rotation * Vector3::scale(w.scale, local);
}

Vector3 Transform::inverseTransformVector(const Vector3& world) const {
    const Pose& w = worldPose();
    return divide(w.rotation.inverse() * world, w.scale);
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

void Transform::translate(const Vector3& delta, Space space) {
    if (space == Space::Self) {
        // The delta is turned by the rotation but not scaled, so 1 means one world unit along the
        // object's own axis.
        setPosition(position() + rotation() * delta);
    } else {
        setPosition(position() + delta);
    }
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion r = Quaternion::euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left of the world rotation instead.
        localRotation_ = (localRotation_ * r).normalized();
        poseChanged();
    } else {
        setRotation(r * rotation());
    }
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion r = Quaternion::angleAxis(degrees, axis);
    // The offset from the pivot is swung round first, then the object turns by the same amount, so
    // it keeps the same face towards the pivot.
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: a transform cannot go under its own descendant.
    for (Transform* p = newParent; p != nullptr; p = p->parent_) {
        if (p == this) return;
    }
    // The world values have to be read before the links change, because afterwards they would be
    // worked out through the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // The cached pose still belongs to the old parent, and the setters below must not leave that
    // to chance when the local values are kept.
    poseChanged();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Per axis, a world scale of 6 under a parent scaled by 2 becomes a local 3. An axis on
        // which the parent is 0 becomes 0.
        localScale_ = parent_ ? divide(worldScale, parent_->lossyScale()) : worldScale;
        poseChanged();
    }
    gameObject().onParentChanged();
}

void Transform::detachChild(Transform* child) {
    std::erase(children_, child);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        // The first child with the name wins, active or not, and a failure deeper down does not go
        // back to try a namesake. An empty path returns this transform.
        for (Transform* c : cur->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::isChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after the removal, so the largest index is the end of the list: with three siblings,
    // asking for 5 gives 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

}  // namespace engine
