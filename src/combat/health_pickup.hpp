#pragma once
// A health item lying in a level. The player walking into it regains `amount` health, but never
// beyond full health (900), through the character's own AddHealth, so its listeners hear of
// it; its sound plays and the item is gone. A player at full health, and anything not tagged
// "Player", leaves it where it is.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class AudioSource;
}

namespace patrol {

class playercontroller;

class HealthPickup final : public engine::Behaviour {
public:
    /// The player's full health.
    static constexpr float kFullHealth = 900.0f;
    /// Health given back: a quarter of the player's 900.
    int amount = 225;
    engine::Ref<engine::AudioSource> audio;
    /// The player (found among the entering collider's parents when unset).
    engine::Ref<playercontroller> player;

    void onTriggerEnter(engine::Collider& other) override;

private:
    bool taken_ = false;
};

}  // namespace patrol
