/*
 * Runs each power-up through the active state of its effect object: switching that object on
 * starts the power-up.
 */
#include "combat/power_ups.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace patrol {

void PowerUps::give(Kind kind) {
    engine::GameObject* effect = kind == Kind::Magnet ? magnet.get() : shield.get();
    // Without an effect object nothing is logged or played either.
    if (effect == nullptr) return;
    // Off and on again: its timers start over.
    effect->setActive(false);
    effect->setActive(true);
    engine::Log::info(kind == Kind::Magnet ? "Power-up: magnet" : "Power-up: invincibility");
    const engine::AudioClipPtr& clip = kind == Kind::Magnet ? magnetClip : shieldClip;
    if (engine::AudioSource* source = audio.get(); source != nullptr && clip) source->playOneShot(clip);
}

// Asks the effect object itself, so the answer stays right when its own timer switches it off.
bool PowerUps::running(Kind kind) const {
    const engine::GameObject* effect = kind == Kind::Magnet ? magnet.get() : shield.get();
    return effect != nullptr && effect->activeSelf();
}

}  // namespace patrol
