#include "platform/audio/audio_system.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world) {
    world_.addFrameSystem(*this, FrameSlot::Audio);
}

AudioSystem::~AudioSystem() {
    world_.removeFrameSystem(*this);
}

void AudioSystem::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::beginFrame() {
    const Clock& clock = world_.clock();
    // Over a copy: a source may be destroyed by nothing here, but keep the loop safe regardless.
    for (AudioSource* s : std::vector<AudioSource*>(sources_)) {
        if (!s->isActiveAndEnabled()) continue;
        if (paused_ && !s->ignoreListenerPause) continue;
        s->advance(s->ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime);
    }
}

}  // namespace engine
