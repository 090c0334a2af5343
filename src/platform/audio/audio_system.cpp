#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.hpp"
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
float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

void AudioSystem::setVolume(float volume) {
    volume_ = unit(volume);
}

float AudioSystem::busVolume(AudioBus bus) const {
    return buses_[static_cast<size_t>(bus)];
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
    buses_[static_cast<size_t>(bus)] = unit(volume);
}

void AudioSystem::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    if (output_) output_->forget(source);
    std::erase(sources_, &source);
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
}

void AudioSystem::endFrame() {
    // Last in the frame: objects have moved, cameras followed and destroyed sources are gone.
    if (output_) output_->mix(world_, world_.clock().unscaledDeltaTime);
}

}  // namespace engine
