/*
 * Counts unscaled time while progress is held unsaved and calls retry() when the wait is reached.
 */
#include "session/save_retrier.hpp"

#include "platform/core/time.hpp"
#include "session/save_health.hpp"

namespace patrol {

void SaveRetrier::onUpdate() {
    SaveHealth* health = SaveHealth::current();
    if (health == nullptr || !health->hasUnsavedProgress()) {
        waited_ = 0.0f;
        return;
    }
    waited_ += engine::Time::unscaledDeltaTime();
    if (waited_ < retrySeconds) return;
    // Zeroed before the attempt, so a failed one waits the full interval again.
    waited_ = 0.0f;
    health->retry();
}

}  // namespace patrol
