#include "enemies/gunfire_flash.hpp"

#include "platform/audio/audio_source.hpp"

namespace patrol {

void GunfireFlash::onEnable() {
    // Once the level is over its sounds are switched off; the flash still shows.
    if (engine::AudioSource* s = sound.get(); s != nullptr && s->clip() && s->isActiveAndEnabled())
        s->playOneShot(s->clip());
    invoke(&GunfireFlash::hide, kShown);
}

void GunfireFlash::hide() {
    gameObject().setActive(false);
}

}  // namespace patrol
