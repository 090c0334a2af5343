#pragma once
// Timeline playback: a timeline of `duration` seconds played in scaled game time at the speed of
// its root playable. What the timeline animates is bound by its owner; the director keeps the
// play head, and holds at the end (or wraps, when looping).
#include "platform/core/component.hpp"

namespace engine {

class PlayableDirector final : public Behaviour {
public:
    float duration = 0.0f;
    bool playOnAwake = true;
    bool loop = false;

    void play() { playing_ = true; }
    void stop() {
        playing_ = false;
        time_ = 0.0;
    }
    bool isPlaying() const { return playing_; }
    /// The play head, in timeline seconds.
    double time() const { return time_; }
    /// Speed of the root playable (1 = as authored).
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    void onEnable() override {
        if (playOnAwake) playing_ = true;
    }
    void onUpdate() override;

private:
    bool playing_ = false;
    double time_ = 0.0;
    float speed_ = 1.0f;
};

}  // namespace engine
