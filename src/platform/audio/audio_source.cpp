/*
 * Simulates playback without making any sound: the methods only change flags, a play position and
 * the list of one-shots, which the audio output reads later. A source registers with AudioSystem
 * when created and removes itself when destroyed; in between, AudioSystem calls advance to move
 * the time on. One pause flag covers the clip and its one-shots together.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_system.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"

namespace engine {

namespace {
// Slack for float rounding: a position this close to the end counts as ended.
constexpr float kTimeEpsilon = 1e-5f;
}

void AudioSource::onCreate() {
    world().service<AudioSystem>().add(*this);
}

void AudioSource::onDestroy() {
    if (auto* audio = world().findService<AudioSystem>()) audio->remove(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
    // A one-shot on an object going away plays to its end where the object was; a scene change
    // cuts it.
    if (!oneShots_.empty() && gameObject().destroyRequested() && !gameObject().scene().unloading()) {
        // Must come before stop(), which empties the list letRing copies from.
        if (auto* audio = world().findService<AudioSystem>()) audio->letRing(*this);
    }
    stop();
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::warning(std::string("Can not ") + what + " a disabled audio source ('" + gameObject().name() + "')");
    return false;
}

void AudioSource::play() {
    if (!canPlay("play") || !clip_) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    // Counted only past the guards above, so a refused play() is not taken for a restart.
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::pause() {
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::warning("playOneShot was called with no clip on '" + gameObject().name() + "'");
        return;
    }
    if (!canPlay("play")) return;
    // The flag is shared, so a clip held by pause() goes on from where it was too.
    paused_ = false;
    oneShots_.push_back({clip, 0.0f, std::max(0.0f, volumeScale), nextOneShot_++});
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::setTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

void AudioSource::advance(float dt) {
    if (paused_ || dt <= 0.0f) return;
    const float step = dt * std::fabs(pitch_);
    if (playing_ && clip_) {
        const float length = clip_->length();
        time_ += step;
        if (time_ + kTimeEpsilon >= length) {
            // A clip of length 0 ends even with loop set, since fmod by zero gives NaN.
            if (loop && length > 0.0f) {
                time_ = std::fmod(time_, length);
                // With length 2, a time of 2.1 wraps to 0.1, but fmod leaves 1.999995 as it is;
                // that already counts as the end, so it goes to 0.
                if (time_ + kTimeEpsilon >= length) time_ = 0.0f;
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    for (OneShot& s : oneShots_) s.time += step;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time + kTimeEpsilon >= s.clip->length(); });
}

}  // namespace engine
