#pragma once
// A sound player on an object. It plays one clip (looping or not) and any number of one-shots on
// top. Playback is simulated: the play position advances each frame in game time (or real time
// with ignoreTimeScale) times the pitch, so a clip of 2 s at pitch 2 ends after 1 s and a
// non-looping source stops by itself when its clip ends. pause() holds this source; the global
// listener pause holds every source except those that ignore it. While the listener is paused a
// playing source still reports isPlaying (it resumes where it was); after pause() it does not.
// Disabling the source stops it; enabling it again plays its clip when playOnAwake is set.
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"

namespace engine {

/// A sound player component.
class AudioSource final : public Behaviour {
public:
    const AudioClipPtr& clip() const { return clip_; }
    /// Changing the clip stops the one playing.
    void setClip(AudioClipPtr clip);

    float volume() const { return volume_; }
    /// Kept within [0, 1].
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    /// Kept within [-3, 3]; a negative pitch plays at the same rate (there is no reverse play).
    void setPitch(float pitch);
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool ignoreListenerPause = false;
    /// Advance in real time instead of game time.
    bool ignoreTimeScale = false;

    /// Plays the clip from the start. A source that is disabled, or has no clip, does not play.
    void play();
    /// Stops the clip and every one-shot; the position goes back to 0.
    void stop();
    void pause();
    void unPause();
    /// Plays `clip` once on top of whatever plays, at volume × volumeScale.
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    /// True while the clip or a one-shot is playing and the source is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    /// Seconds into the clip.
    float time() const { return time_; }
    /// Moves the play position; kept within the clip.
    void setTime(float seconds);
    /// The one-shots still playing (for the backend's mixer and tests).
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    /// Moves playback on by `dt` seconds (called by AudioSystem each frame).
    void advance(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct OneShot {
        AudioClipPtr clip;
        float time = 0.0f;
        float volumeScale = 1.0f;
    };
    bool canPlay(const char* what) const;

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
