#pragma once
// Timeline playback: a timeline of `duration` seconds played in scaled game time at the speed of
// its root playable; the director keeps the play head, and holds at the end (or wraps, when
// looping). What the timeline drives is bound by its owner as activation tracks: each track keeps
// its object active while the play head is inside one of its clips, [start, end) in timeline
// seconds, and inactive outside them. Tracks are applied when playback starts and after every
// move of the play head, so a track whose clip starts at 0 is live from the first frame.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace engine {

/// One stretch of an activation track, in timeline seconds.
struct ActivationClip {
    double start = 0.0;
    double end = 0.0;
};

/// An object the timeline switches on for its clips and off between them.
struct ActivationTrack {
    Ref<GameObject> object;
    std::vector<ActivationClip> clips;
    /// Whether the object is active at the play head `t`.
    bool activeAt(double t) const;
};

class PlayableDirector final : public Behaviour {
public:
    float duration = 0.0f;
    bool playOnAwake = true;
    bool loop = false;
    std::vector<ActivationTrack> tracks;

    /// Starts playback from the play head (0 after stop()).
    void play();
    void stop() {
        playing_ = false;
        time_ = 0.0;
    }
    bool isPlaying() const { return playing_; }
    /// True once a timeline without loop has reached its end.
    bool reachedEnd() const { return !loop && time_ >= duration && duration > 0.0f; }
    /// The play head, in timeline seconds.
    double time() const { return time_; }
    /// Speed of the root playable (1 = as authored).
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    void onEnable() override;
    void onUpdate() override;

private:
    void applyTracks();

    bool playing_ = false;
    double time_ = 0.0;
    float speed_ = 1.0f;
};

}  // namespace engine
