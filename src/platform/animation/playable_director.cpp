/*
 * Moves a timeline's play head forward each frame while it plays, then wraps it or holds it at the
 * end and stops.
 */
#include "platform/animation/playable_director.hpp"

#include <cmath>

#include "platform/core/time.hpp"

namespace engine {

void PlayableDirector::onUpdate() {
    if (!playing_) return;
    time_ += static_cast<double>(Time::deltaTime()) * speed_;
    if (time_ < duration) return;
    if (loop && duration > 0.0f) {
        // The remainder keeps the overshoot: 10.25 with a duration of 10 continues at 0.25.
        time_ = std::fmod(time_, static_cast<double>(duration));
    } else {
        time_ = duration;
        playing_ = false;
    }
}

}  // namespace engine
