#include "platform/packages/tween/tween_service.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"

namespace engine {

Tween& Tween::setEase(Ease ease) {
    if (service_ != nullptr) {
        if (auto* e = service_->find(id_)) e->ease = ease;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (service_ != nullptr) {
        if (auto* e = service_->find(id_)) e->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    if (service_ != nullptr) {
        if (auto* e = service_->find(id_)) e->unscaled = unscaled;
    }
    return *this;
}

void Tween::cancel() {
    if (service_ != nullptr) service_->cancel(id_);
}

bool Tween::isActive() const {
    return service_ != nullptr && service_->isActive(id_);
}

TweenService::TweenService(World& world) : world_(world) {
    world_.addFrameSystem(*this, FrameSlot::Tween);
}

TweenService::~TweenService() {
    world_.removeFrameSystem(*this);
}

Tween TweenService::start(Entry entry) {
    entry.id = nextId_++;
    // A negative or NaN duration would never finish; such a tween jumps to its end instead.
    entry.duration = std::isfinite(entry.duration) ? std::max(entry.duration, 0.0f) : 0.0f;
    const TweenId id = entry.id;
    entries_.push_back(std::move(entry));
    return Tween(this, id);
}

Tween TweenService::move(Transform& target, const Vector3& position, float duration) {
    Entry e;
    e.kind = Kind::Move;
    e.target = target;
    e.toPosition = position;
    e.duration = duration;
    return start(std::move(e));
}

Tween TweenService::moveLocal(Transform& target, const Vector3& localPosition, float duration) {
    Entry e;
    e.kind = Kind::MoveLocal;
    e.target = target;
    e.toPosition = localPosition;
    e.duration = duration;
    return start(std::move(e));
}

Tween TweenService::rotate(Transform& target, const Vector3& eulerDegrees, float duration, Space space) {
    return rotate(target, Quaternion::euler(eulerDegrees), duration, space);
}

Tween TweenService::rotate(Transform& target, const Quaternion& rotation, float duration, Space space) {
    Entry e;
    e.kind = space == Space::World ? Kind::Rotate : Kind::RotateLocal;
    e.target = target;
    e.toRotation = rotation.normalized();
    e.duration = duration;
    return start(std::move(e));
}

TweenService::Entry* TweenService::find(TweenId id) {
    for (Entry& e : entries_) {
        if (e.id == id && !e.done) return &e;
    }
    return nullptr;
}

const TweenService::Entry* TweenService::find(TweenId id) const {
    for (const Entry& e : entries_) {
        if (e.id == id && !e.done) return &e;
    }
    return nullptr;
}

bool TweenService::cancel(TweenId id) {
    Entry* e = find(id);
    if (e == nullptr) return false;
    e->done = true;
    e->onComplete = nullptr;
    return true;
}

int TweenService::cancelAll(const Transform& target) {
    int count = 0;
    for (Entry& e : entries_) {
        if (!e.done && e.target.get() == &target) {
            e.done = true;
            e.onComplete = nullptr;
            ++count;
        }
    }
    return count;
}

bool TweenService::isActive(TweenId id) const {
    return find(id) != nullptr;
}

bool TweenService::isTweening(const Transform& target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.done && e.target.get() == &target; });
}

int TweenService::activeCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

void TweenService::apply(Entry& e, float share) {
    Transform& t = *e.target;
    switch (e.kind) {
        case Kind::Move:
            t.setPosition(Vector3::lerp(e.fromPosition, e.toPosition, share));
            break;
        case Kind::MoveLocal:
            t.setLocalPosition(Vector3::lerp(e.fromPosition, e.toPosition, share));
            break;
        case Kind::Rotate:
            t.setRotation(Quaternion::slerp(e.fromRotation, e.toRotation, share));
            break;
        case Kind::RotateLocal:
            t.setLocalRotation(Quaternion::slerp(e.fromRotation, e.toRotation, share));
            break;
    }
}

void TweenService::beginFrame() {
    const Clock& clock = world_.clock();
    // Callbacks may start or cancel tweens, so walk by index over the tweens that existed when
    // the frame began; new ones first move next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.done) continue;
        if (!e.target) {
            e.done = true;  // the object went away: end without a word
            e.onComplete = nullptr;
            continue;
        }
        if (!e.started) {
            // The start is read on the first frame, so a tween queued behind another one by a
            // completion callback starts from where the first one left the transform.
            e.started = true;
            Transform& t = *e.target;
            e.fromPosition = e.kind == Kind::MoveLocal ? t.localPosition() : t.position();
            e.fromRotation = e.kind == Kind::RotateLocal ? t.localRotation() : t.rotation();
        }
        e.elapsed += e.unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
        // A hair of slack so a 3 s tween at 60 frames a second ends on frame 180, not 181.
        const bool arrived = e.elapsed >= e.duration - 1e-5f;
        apply(e, arrived ? 1.0f : evaluateEase(e.ease, e.elapsed / e.duration));
        if (!arrived) continue;
        e.done = true;
        std::function<void()> callback = std::move(e.onComplete);
        e.onComplete = nullptr;
        if (callback) callback();  // may push to entries_; `e` is not used after this
    }
    std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

}  // namespace engine
