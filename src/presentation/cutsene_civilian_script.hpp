#pragma once
// A pedestrian in a cut-scene that falls over when a computer-driven car hits it: on a contact
// with a body driven by the car-physics package's AI driver it plays "dead" and is pushed away
// from the contact; when such a car enters its trigger it plays "dead", is thrown along the car's
// velocity, falls under gravity, and half a second later becomes solid so it lands on the ground.
// The player's own car (no AI driver) and everything else are ignored. The hit is heard from
// `hitSound` when one is set.
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace patrol {

class CutseneCivilianScript final : public engine::Behaviour {
public:
    static constexpr float kHitForce = 200.0f;
    static constexpr float kHitLift = 5.0f;
    static constexpr float kRunOverForce = 800.0f;
    static constexpr float kRunOverLift = 2.0f;
    static constexpr float kSolidAfter = 0.5f;

    engine::Ref<engine::AudioSource> hitSound;

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void hit();
    void becomeSolid();
};

}  // namespace patrol
