#pragma once
// A sound player on an object. It plays one clip (looping or not) and any number of one-shots on
// top. Playback is simulated: the play position advances each frame in game time (or real time
// with ignoreTimeScale) times the pitch, so a clip of 2 s at pitch 2 ends after 1 s and a
// non-looping source stops by itself when its clip ends. pause() holds this source; the global
// listener pause holds every source except those that ignore it. While the listener is paused a
// playing source still reports isPlaying (it resumes where it was); after pause() it does not.
// Disabling the source stops it; enabling it again plays its clip when playOnAwake is set.
//
// What is heard follows this state: the audio output mirrors every source at the end of each
// frame (clip, play position, pause, volume through its bus, pitch, loop, and for spatial
// sources the object's position, rolled off between minDistance and maxDistance).
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"

namespace engine {

/// The mixer bus a source plays through; each has its own volume (the player's settings).
enum class AudioBus { Effects, Music };

/// A sound player component.
class AudioSource final : public Behaviour {
public:
    /// A one-shot still playing on this source.
    struct OneShot {
        AudioClipPtr clip;
        float time = 0.0f;
        float volumeScale = 1.0f;
        std::uint64_t id = 0;  // tells one one-shot from the next of the same clip
    };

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
    AudioBus bus = AudioBus::Effects;
    /// Heard from the object's position (rolled off with distance); otherwise a 2D sound at
    /// the listener, as interface sounds and music are.
    bool spatial = false;
    /// Full volume within this distance (metres)...
    float minDistance = 5.0f;
    /// ...falling to silence at this one.
    float maxDistance = 80.0f;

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
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    /// True while the clip plays or is held by a pause (one-shots aside).
    bool clipActive() const { return playing_; }
    /// Counts the calls of play(), so the output can tell a restart from a clip playing on.
    std::uint64_t playCount() const { return playCount_; }

    /// Moves playback on by `dt` seconds (called by AudioSystem each frame).
    void advance(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool canPlay(const char* what) const;

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    std::uint64_t playCount_ = 0;
    std::uint64_t nextOneShot_ = 1;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
