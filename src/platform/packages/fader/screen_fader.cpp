/*
 * Works through a queue of fades, routines and calls, spending each frame's time on the task at
 * the front. Time a fade leaves over passes to the next task, so short tasks can finish in one
 * frame. A routine reports its end through a flag shared with its coroutine frame, which the queue
 * checks every frame. A reset may come from inside a running task, so the queue guards against its
 * front task vanishing.
 */
#include "platform/packages/fader/screen_fader.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace engine {

namespace {
// Absorbs rounding in the summed frame times, which could otherwise hold a finished fade for one
// more frame.
constexpr float kTimeEpsilon = 1e-5f;

// Sets the shared flag when the routine frame holding it goes, whether the routine ended or was
// cut short; moved-from copies stay silent.
class DoneSignal {
public:
    explicit DoneSignal(std::shared_ptr<bool> flag) : flag_(std::move(flag)) {}
    DoneSignal(DoneSignal&& o) noexcept : flag_(std::move(o.flag_)) {}
    DoneSignal(const DoneSignal&) = delete;
    DoneSignal& operator=(const DoneSignal&) = delete;
    DoneSignal& operator=(DoneSignal&&) = delete;
    ~DoneSignal() {
        if (flag_) *flag_ = true;
    }

private:
    std::shared_ptr<bool> flag_;
};

// The signal is moved into this coroutine's frame and lives as long as the frame does, though the
// body never uses it.
Routine runThenSignal(Routine inner, DoneSignal /*signal*/) {
    co_await inner;
}
}  // namespace

ScreenFader::ScreenFader(World& world) : world_(world) {
    world_.addFrameSystem(*this, FrameSlot::Fader);
}

ScreenFader::~ScreenFader() {
    world_.removeFrameSystem(*this);
}

ScreenFader& ScreenFader::instance() {
    return World::current().service<ScreenFader>();
}

void ScreenFader::queueFade(float target, float seconds) {
    Task t;
    t.kind = Kind::Fade;
    t.target = target;
    // A negative, infinite or NaN duration becomes 0, a fade that jumps to its target when its
    // turn comes.
    t.duration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    tasks_.push_back(std::move(t));
}

void ScreenFader::fadeToColor(float seconds) {
    queueFade(1.0f, seconds);
}

void ScreenFader::fadeToClear(float seconds) {
    queueFade(0.0f, seconds);
}

void ScreenFader::queueRoutine(Component& owner, RoutineFactory routine) {
    Task t;
    t.kind = Kind::Routine;
    t.owner = Ref<Component>(&owner);
    t.routine = std::move(routine);
    tasks_.push_back(std::move(t));
}

void ScreenFader::queueCall(std::function<void()> call) {
    Task t;
    t.kind = Kind::Call;
    t.call = std::move(call);
    tasks_.push_back(std::move(t));
}

void ScreenFader::fadeSequence(Component& owner, float toColor, RoutineFactory routine, float toClear) {
    fadeToColor(toColor);
    queueRoutine(owner, std::move(routine));
    fadeToClear(toClear);
}

Color ScreenFader::overlayColor() const {
    Color c = fadeColor;
    c.a *= alpha_;
    return c;
}

void ScreenFader::reset(float alpha) {
    tasks_.clear();
    // Lets `advance` notice that a routine it was just starting has emptied the queue.
    ++resets_;
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

bool ScreenFader::startRoutine(Task& task) {
    Component* owner = task.owner.get();
    if (owner == nullptr) {
        Log::warning("ScreenFader: the owner of a queued routine is gone; skipping the routine");
        return false;
    }
    if (!owner->gameObject().activeInHierarchy()) {
        Log::warning("ScreenFader: the owner of a queued routine ('" + owner->gameObject().name() +
                     "') is inactive; skipping the routine");
        return false;
    }
    if (!task.routine) return false;
    // Made before the start, since the routine may end within that call. Being shared, the flag
    // also outlives a task dropped by a reset.
    task.done = std::make_shared<bool>(false);
    owner->startRoutine(runThenSignal(task.routine(), DoneSignal(task.done)));
    return true;
}

void ScreenFader::advance(float budget) {
    while (!tasks_.empty()) {
        Task& t = tasks_.front();
        switch (t.kind) {
            case Kind::Fade: {
                if (!t.started) {
                    t.started = true;
                    // Taken when the fade's turn comes, not when it is queued, so it continues
                    // from whatever alpha the earlier tasks left.
                    t.from = alpha_;
                }
                // With 0.01 s of the fade left and a budget of 0.016 s, the step is 0.01 and 0.006
                // s go to the next task. A duration of 0 takes no time and never reaches the
                // division below.
                const float step = std::min(budget, t.duration - t.elapsed);
                t.elapsed += step;
                budget -= step;
                if (t.elapsed + kTimeEpsilon < t.duration) {
                    alpha_ = t.from + (t.target - t.from) * (t.elapsed / t.duration);
                    return;
                }
                alpha_ = t.target;
                break;
            }
            case Kind::Routine:
                if (!t.started) {
                    t.started = true;
                    const int resets = resets_;
                    const bool started = startRoutine(t);
                    if (resets != resets_) continue;  // the routine reset the queue: t is gone
                    if (!started) break;
                }
                if (!*t.done) return;
                break;
            case Kind::Call: {
                auto call = std::move(t.call);
                // Removed before the call runs: if the call resets the queue, a later pop would
                // hit an empty queue or the wrong task.
                tasks_.pop_front();
                if (call) call();  // it may queue more tasks
                continue;
            }
        }
        tasks_.pop_front();
    }
}

void ScreenFader::beginFrame() {
    const Clock& clock = world_.clock();
    advance(useRealtime ? clock.unscaledDeltaTime : clock.deltaTime);
}

}  // namespace engine
