#pragma once
// The shared screen fader: a full-screen overlay of the fade colour whose alpha runs through a
// queue of tasks, one after the other: fade to the colour, fade back to the clear picture, or run
// a routine of the caller and wait for it to end. Every call only queues and returns at once.
// A fade runs linearly from the alpha it finds to its target over its duration (scaled game time
// unless useRealtime). A queued routine is started on its owner component when its turn comes,
// so it belongs to that component as any routine does; if it is cut short (its object switched
// off or destroyed) or its owner is already gone, the queue goes on, so the screen never stays
// covered. The queue is advanced at the start of each frame, before any component runs.
#include <deque>
#include <functional>
#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/services.hpp"
#include "platform/math/color.hpp"

namespace engine {

class World;

/// World service: the fade overlay and its task queue.
class ScreenFader final : public FrameSystem {
public:
    using RoutineFactory = std::function<Routine()>;

    explicit ScreenFader(World& world);
    ~ScreenFader() override;
    ScreenFader(const ScreenFader&) = delete;
    ScreenFader& operator=(const ScreenFader&) = delete;

    /// The fader of the running world.
    static ScreenFader& instance();

    /// The colour the screen fades to (its alpha scales the overlay's).
    Color fadeColor = Color::black();
    /// Durations in real seconds instead of game seconds.
    bool useRealtime = false;

    /// Queues a fade to the fade colour.
    void fadeToColor(float seconds);
    /// Queues a fade back to the clear picture.
    void fadeToClear(float seconds);
    /// Queues the start of a routine on `owner`; the queue waits until it ends.
    void queueRoutine(Component& owner, RoutineFactory routine);
    /// Queues a plain call.
    void queueCall(std::function<void()> call);
    /// The fade sequence: to the colour over `toColor` s, run `routine` on `owner` and wait for
    /// it, back to clear over `toClear` s.
    void fadeSequence(Component& owner, float toColor, RoutineFactory routine, float toClear);

    /// 0 = clear picture, 1 = fully covered.
    float alpha() const { return alpha_; }
    /// The overlay to draw: the fade colour at the current alpha.
    Color overlayColor() const;
    /// True while tasks are queued or running.
    bool isBusy() const { return !tasks_.empty(); }
    int pendingTasks() const { return static_cast<int>(tasks_.size()); }
    /// Drops every queued task (a running routine is left to its owner) and sets the alpha.
    void reset(float alpha = 0.0f);

    void beginFrame() override;

private:
    enum class Kind { Fade, Routine, Call };
    struct Task {
        Kind kind = Kind::Fade;
        float target = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        float from = 0.0f;
        bool started = false;
        Ref<Component> owner;
        RoutineFactory routine;
        std::function<void()> call;
        std::shared_ptr<bool> done;
    };
    void queueFade(float target, float seconds);
    /// Runs the queue with `budget` seconds of this frame; stops at a task that must wait.
    void advance(float budget);
    /// Starts a routine task; false when it could not start (its owner is gone or switched off).
    bool startRoutine(Task& task);

    World& world_;
    std::deque<Task> tasks_;
    float alpha_ = 0.0f;
    int resets_ = 0;
};

}  // namespace engine
