#pragma once
// The siren of a police vehicle: its looping wail sounds while the vehicle's police lights are
// on and stops when they are switched off.
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "vehicles/police_lights.hpp"

namespace patrol {

class SirenSound final : public engine::Behaviour {
public:
    engine::Ref<PoliceLights> lights;
    engine::Ref<engine::AudioSource> source;

    void onUpdate() override;
};

}  // namespace patrol
