#pragma once
// A gun lying in a level: walking into it lends that gun to the player for 30 seconds.
// Anything not tagged "Player" leaves it where it is.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class AudioSource;
}

namespace patrol {

class weaponselector;

class GunPickUp final : public engine::Behaviour {
public:
    /// The weapon slot lent to the player.
    int index = 0;
    /// The pickup sound.
    engine::Ref<engine::AudioSource> audio;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<weaponselector> inventory_;
    bool taken_ = false;
};

}  // namespace patrol
