#pragma once
// Timed routines as C++20 coroutines. A routine belongs to the component that started it; it
// waits in scaled or real time, for the next frame, for a condition or for another routine,
// and is destroyed (never resumed) when its owner is deactivated or destroyed.
#include <cstdint>
#include <functional>
#include <utility>
#include "platform/core/coroutine_compat.hpp"

namespace engine {

namespace detail {
struct RoutineSlot;
}

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineSlot* slot = nullptr;
        Handle parent{};

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another runs it at once; the caller resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_{};
};

/// What a suspended routine waits for.
enum class WakeKind { Scaled, Realtime, NextFrame, Until };

/// A wait awaited with co_await inside a routine.
struct WaitAwaiter {
    WakeKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Identifies a started routine so it can be stopped on its own.
using RoutineId = std::uint64_t;

}  // namespace engine
