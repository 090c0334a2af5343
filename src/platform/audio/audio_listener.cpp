/*
 * Forwards the static pause and volume calls to the AudioSystem of whichever world is current at
 * that moment; no state is kept here between calls.
 */
#include "platform/audio/audio_listener.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"

namespace engine {

namespace {
AudioSystem& audio() {
    return World::current().service<AudioSystem>();
}
}  // namespace

bool AudioListener::paused() {
    return audio().paused();
}
void AudioListener::setPaused(bool paused) {
    audio().setPaused(paused);
}
float AudioListener::volume() {
    return audio().volume();
}
void AudioListener::setVolume(float volume) {
    audio().setVolume(volume);
}

}  // namespace engine
