#pragma once
// Moves and turns transforms over time. The world's TweenService advances every running tween
// at the start of each frame in scaled game time (so a paused game pauses its tweens), before
// any component ticks, and calls a tween's completion callback exactly once, on the frame it
// arrives. Rotations take the shortest way. A tween whose transform is destroyed ends quietly,
// without its callback; a cancelled tween stays where it was and never calls back either.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/services.hpp"
#include "platform/core/transform.hpp"
#include "platform/packages/tween/ease.hpp"

namespace engine {

class World;
class TweenService;

using TweenId = std::uint64_t;

/// A started tween. Setters return the handle so they chain; a handle of a finished tween is
/// harmless to use.
class Tween {
public:
    Tween() = default;
    Tween& setEase(Ease ease);
    /// Called once when the tween reaches its end.
    Tween& onComplete(std::function<void()> callback);
    /// Runs in real time, ignoring the time scale.
    Tween& setUnscaledTime(bool unscaled = true);
    void cancel();
    bool isActive() const;
    TweenId id() const { return id_; }

private:
    friend class TweenService;
    Tween(TweenService* service, TweenId id) : service_(service), id_(id) {}
    TweenService* service_ = nullptr;
    TweenId id_ = 0;
};

class TweenService final : public FrameSystem {
public:
    explicit TweenService(World& world);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    /// Moves `target` to a world position over `duration` seconds.
    Tween move(Transform& target, const Vector3& position, float duration);
    /// Moves `target` to a position relative to its parent.
    Tween moveLocal(Transform& target, const Vector3& localPosition, float duration);
    /// Turns `target` to the given Euler angles (degrees), the shortest way; in world space or,
    /// with Space::Self, relative to its parent.
    Tween rotate(Transform& target, const Vector3& eulerDegrees, float duration, Space space = Space::World);
    Tween rotate(Transform& target, const Quaternion& rotation, float duration, Space space = Space::World);

    /// Stops a tween where it is, without its callback. False when it was not running.
    bool cancel(TweenId id);
    /// Stops every tween of `target`; returns how many.
    int cancelAll(const Transform& target);
    bool isActive(TweenId id) const;
    bool isTweening(const Transform& target) const;
    int activeCount() const;

    void beginFrame() override;

private:
    friend class Tween;
    enum class Kind { Move, MoveLocal, Rotate, RotateLocal };
    struct Entry {
        TweenId id = 0;
        Kind kind = Kind::Move;
        Ref<Transform> target;
        Vector3 fromPosition, toPosition;
        Quaternion fromRotation, toRotation;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::Linear;
        bool unscaled = false;
        bool started = false;
        bool done = false;
        std::function<void()> onComplete;
    };
    Tween start(Entry entry);
    Entry* find(TweenId id);
    const Entry* find(TweenId id) const;
    void apply(Entry& e, float share);

    World& world_;
    std::vector<Entry> entries_;
    TweenId nextId_ = 1;
};

}  // namespace engine
