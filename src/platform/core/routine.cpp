/*
 * Passes control along a chain of awaited routines that share one slot. Awaiting a routine makes
 * it current and runs it at once; its end resumes the parent, or marks the slot finished when
 * there is none.
 */
#include "platform/core/routine.hpp"

#include <exception>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace engine {

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // Back to the awaiting routine at once; its co_await expression frees this frame.
        p.slot->current = p.parent;
        return p.parent;
    }
    p.slot->finished = true;
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("Routine ended by an unknown exception");
    }
    // World::resume reads this flag once control is back with it and then ends the whole chain.
    if (slot) slot->cancelled = true;
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.parent = parent;
    child.slot = parent.promise().slot;
    child.slot->current = handle_;
    return handle_;
}

}  // namespace engine
