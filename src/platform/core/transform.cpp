#include "platform/core/transform.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/game_object.hpp"

namespace engine {

namespace {
Vector3 divide(const Vector3& v, const Vector3& s) {
    auto safe = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
// The world pose in one walk down from the root. Each step does exactly what the recursive
// definitions do (position through the parent's transformPoint, rotation normalised at each
// level, the lossy scale as a product), in the same order, so the results are bit for bit the
// same; the recursion asked every level for its parent's whole pose again, O(depth²).
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

template <class Chain>
WorldPose poseOf(const Chain& chain, size_t count) {
    const Transform* t = chain[count - 1];
    WorldPose w{t->localPosition(), t->localRotation(), t->localScale()};
    for (size_t i = count - 1; i-- > 0;) {
        t = chain[i];
        w.position = w.position + w.rotation * Vector3::scale(w.scale, t->localPosition());
        w.rotation = (w.rotation * t->localRotation()).normalized();
        w.scale = Vector3::scale(w.scale, t->localScale());
    }
    return w;
}

WorldPose worldPose(const Transform& from) {
    constexpr size_t kShallow = 32;
    std::array<const Transform*, kShallow> shallow{};
    size_t count = 0;
    for (const Transform* t = &from; t != nullptr; t = t->parent()) {
        if (count == kShallow) {
            std::vector<const Transform*> deep;
            for (const Transform* u = &from; u != nullptr; u = u->parent()) deep.push_back(u);
            return poseOf(deep, deep.size());
        }
        shallow[count++] = t;
    }
    return poseOf(shallow, count);
}
}  // namespace

Vector3 Transform::position() const {
    return parent_ ? worldPose(*this).position : localPosition_;
}

void Transform::setPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? worldPose(*this).rotation : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? worldPose(*this).scale : localScale_;
}

Vector3 Transform::transformPoint(const Vector3& local) const {
    const WorldPose w = worldPose(*this);
    return w.position + w.rotation * Vector3::scale(w.scale, local);
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    const WorldPose w = worldPose(*this);
    return divide(w.rotation.inverse() * (world - w.position), w.scale);
}

Vector3 Transform::transformVector(const Vector3& local) const {
    const WorldPose w = worldPose(*this);
    return w.rotation * Vector3::scale(w.scale, local);
}

Vector3 Transform::inverseTransformVector(const Vector3& world) const {
    const WorldPose w = worldPose(*this);
    return divide(w.rotation.inverse() * world, w.scale);
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

void Transform::translate(const Vector3& delta, Space space) {
    if (space == Space::Self) {
        setPosition(position() + rotation() * delta);
    } else {
        setPosition(position() + delta);
    }
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion r = Quaternion::euler(eulerDegrees);
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * r).normalized();
    } else {
        setRotation(r * rotation());
    }
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion r = Quaternion::angleAxis(degrees, axis);
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: a transform cannot go under its own descendant.
    for (Transform* p = newParent; p != nullptr; p = p->parent_) {
        if (p == this) return;
    }
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        localScale_ = parent_ ? divide(worldScale, parent_->lossyScale()) : worldScale;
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
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

}  // namespace engine
