#pragma once
// The engine of a vehicle as heard: a looping clip on the vehicle whose pitch and volume rise
// with its speed, from idle at a standstill to the top values at `topSpeed`. The change is eased
// so a bump does not make the engine stutter.
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

class EngineSound final : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::Rigidbody> body;
    /// Metres per second at which the engine reaches its top pitch and volume.
    float topSpeed = 30.0f;
    float idlePitch = 0.8f;
    float topPitch = 2.0f;
    float idleVolume = 0.3f;
    float topVolume = 0.8f;
    /// How fast the heard speed follows the real one (fraction of the gap per second).
    float response = 6.0f;

    /// The eased speed as a fraction of topSpeed, 0..1.
    float load() const { return load_; }

    void onEnable() override;
    void onUpdate() override;

private:
    void apply();
    float load_ = 0.0f;
};

}  // namespace patrol
