/*
 * Eases a load fraction toward the body's speed each frame and maps it to pitch and volume.
 */
#include "vehicles/engine_sound.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"

namespace patrol {

void EngineSound::onEnable() {
    load_ = 0.0f;  // a vehicle taken out of its pool starts from idle
    apply();
}

void EngineSound::onUpdate() {
    const engine::Rigidbody* rb = body.get();
    const float speed = rb != nullptr ? rb->velocity().magnitude() : 0.0f;
    // 15 of 30 gives 0.5; a topSpeed of zero means idle, avoiding the division.
    const float target = topSpeed > 0.0f ? std::clamp(speed / topSpeed, 0.0f, 1.0f) : 0.0f;
    // At 60 frames a second this closes a tenth of the gap; the clamp prevents overshoot on long
    // frames.
    const float step = std::clamp(response * engine::Time::deltaTime(), 0.0f, 1.0f);
    load_ += (target - load_) * step;
    apply();
}

void EngineSound::apply() {
    engine::AudioSource* s = source.get();
    if (s == nullptr || !s->isActiveAndEnabled()) return;
    s->setPitch(idlePitch + (topPitch - idlePitch) * load_);
    s->setVolume(idleVolume + (topVolume - idleVolume) * load_);
    if (!s->clipActive()) {
        s->loop = true;
        s->play();
    }
}

}  // namespace patrol
