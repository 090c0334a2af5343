#pragma once
// The crash of a vehicle into something: a one-shot on impact whose loudness follows how hard
// it was, metal on metal when the other side is a body (another vehicle, a bin, a crate), a
// dull concrete hit against the static world (walls, kerbs, the ground after a jump). Soft
// touches and the rattle of a contact that keeps re-opening stay quiet.
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"

namespace patrol {

class ImpactSound final : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr metal;
    engine::AudioClipPtr concrete;
    /// Closing speed (m/s) below which a contact makes no sound...
    float minSpeed = 3.0f;
    /// ...and at which it is at full volume.
    float fullSpeed = 15.0f;
    /// Seconds after a hit during which another is not heard.
    float cooldown = 0.2f;

    void onCollisionEnter(const engine::Collision& collision) override;

private:
    float quietUntil_ = -1.0f;
};

}  // namespace patrol
