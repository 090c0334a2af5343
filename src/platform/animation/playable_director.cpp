/*
 * Moves a play head through a timeline and switches the tracks' objects on or off to match it.
 */
#include "platform/animation/playable_director.hpp"

#include <cmath>

#include "platform/core/time.hpp"

namespace engine {

bool ActivationTrack::activeAt(double t) const {
    for (const ActivationClip& c : clips) {
        // The end is exclusive, so back-to-back clips never overlap.
        if (t >= c.start && t < c.end) return true;
    }
    return false;
}

void PlayableDirector::play() {
    playing_ = true;
    applyTracks();
}

void PlayableDirector::onEnable() {
    if (playOnAwake) play();
}

void PlayableDirector::onUpdate() {
    if (!playing_) return;
    time_ += static_cast<double>(Time::deltaTime()) * speed_;
    if (time_ >= duration) {
        if (loop && duration > 0.0f) {
            // Keeps the overshoot: with a duration of 10, a head at 10.5 wraps to 0.5.
            time_ = std::fmod(time_, static_cast<double>(duration));
        } else {
            time_ = duration;
            playing_ = false;
        }
    }
    applyTracks();
}

void PlayableDirector::applyTracks() {
    for (const ActivationTrack& track : tracks) {
        GameObject* o = track.object.get();
        if (o == nullptr) continue;
        const bool on = track.activeAt(time_);
        // Calls setActive on a change only.
        if (o->activeSelf() != on) o->setActive(on);
    }
}

}  // namespace engine
