/*
 * Compares the lights with the audio source each frame and acts only when they disagree.
 */
#include "vehicles/siren_sound.hpp"

namespace patrol {

void SirenSound::onUpdate() {
    engine::AudioSource* s = source.get();
    if (s == nullptr || !s->isActiveAndEnabled()) return;
    const PoliceLights* l = lights.get();
    const bool on = l != nullptr && l->isActiveAndEnabled() && l->activeLight;
    // Starting only an inactive clip keeps the loop from restarting every frame.
    if (on && !s->clipActive()) {
        s->loop = true;
        s->play();
    } else if (!on && s->clipActive()) {
        s->stop();
    }
}

}  // namespace patrol
