/*
 * Advances the sources and loose shots by the clock's delta times at the start of a frame, then
 * hands the state to the output at its end. Sources are held as plain pointers, so each must be
 * removed before it dies; loose shots are copies that need no source. Without an output the
 * simulation runs the same, only unheard.
 */
#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world) {
    world_.addFrameSystem(*this, FrameSlot::Audio);
}

AudioSystem::~AudioSystem() {
    output_.reset();  // its voices go while the world's frame systems still know us
    world_.removeFrameSystem(*this);
}

namespace {
// clamp alone would let NaN through; here NaN and both infinities become 0.
float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

void AudioSystem::setVolume(float volume) {
    volume_ = unit(volume);
}

float AudioSystem::busVolume(AudioBus bus) const {
    // The enum's value is the index, so a new bus needs a larger buses_ array too.
    return buses_[static_cast<size_t>(bus)];
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
    buses_[static_cast<size_t>(bus)] = unit(volume);
}

void AudioSystem::add(AudioSource& source) {
    // A source listed twice would advance at double speed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    if (output_) output_->forget(source);
    std::erase(sources_, &source);
}

void AudioSystem::letRing(const AudioSource& source) {
    if (source.isPaused()) return;  // a held source would never have resumed
    for (const AudioSource::OneShot& shot : source.oneShots()) {
        LooseShot l;
        l.clip = shot.clip;
        l.time = shot.time;
        // Fixed at this moment: volume 0.5 and scale 0.8 give 0.4. The bus and global volumes are
        // left out, as they may still change.
        l.gain = source.volume() * shot.volumeScale;
        l.pitch = source.pitch();
        l.bus = source.bus;
        l.mute = source.mute;
        l.spatial = source.spatial;
        l.position = source.transform().position();
        l.minDistance = source.minDistance;
        l.maxDistance = source.maxDistance;
        l.ignoreListenerPause = source.ignoreListenerPause;
        l.ignoreTimeScale = source.ignoreTimeScale;
        l.id = nextLoose_++;
        loose_.push_back(std::move(l));
    }
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
}

void AudioSystem::beginFrame() {
    const Clock& clock = world_.clock();
    // Over a copy: a source may be destroyed by nothing here, but keep the loop safe regardless.
    for (AudioSource* s : std::vector<AudioSource*>(sources_)) {
        if (!s->isActiveAndEnabled()) continue;
        if (paused_ && !s->ignoreListenerPause) continue;
        s->advance(s->ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    for (LooseShot& l : loose_) {
        if (paused_ && !l.ignoreListenerPause) continue;
        // The same rate as AudioSource::advance: 0.5 s left at pitch 2 or -2 rings for 0.25 s.
        l.time += (l.ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime) * std::fabs(l.pitch);
    }
    // The same slack as kTimeEpsilon in audio_source.cpp, so a shot ends alike before and after
    // the handover.
    std::erase_if(loose_, [](const LooseShot& l) { return l.time + 1e-5f >= l.clip->length(); });
}

void AudioSystem::endFrame() {
    // Last in the frame: objects have moved, cameras followed and destroyed sources are gone.
    if (output_) output_->mix(world_, world_.clock().unscaledDeltaTime);
}

}  // namespace engine
