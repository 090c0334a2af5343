/*
 * Applies the configured speed once, at start, to the timeline on the same object, and logs a
 * warning when there is none.
 */
#include "presentation/time_line_speed_set.hpp"

#include "platform/animation/playable_director.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace patrol {

void TimeLineSpeedSet::onStart() {
    if (auto* director = gameObject().getComponent<engine::PlayableDirector>()) {
        director->setSpeed(speed);
    } else {
        engine::Log::warning("TimeLineSpeedSet on " + gameObject().name() + " has no timeline to set");
    }
}

}  // namespace patrol
