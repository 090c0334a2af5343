#pragma once
// A burst of gunfire: each time its object is switched on it plays its clip and shows the flash,
// then switches itself off again a moment later, ready for the next burst.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace engine {
class AudioSource;
}

namespace patrol {

class GunfireFlash final : public engine::Behaviour {
public:
    static constexpr float kShown = 0.3f;

    engine::Ref<engine::AudioSource> sound;

    void onEnable() override;

private:
    void hide();
};

}  // namespace patrol
