#pragma once
// An enemy helicopter's health. Shots and blasts ("Damage") wear `helicopterHealth` down and the
// floating bar under it shows what is left; at nothing it is shot down: the explosion (an
// object with a blast of `radius` and `power`) goes off where it hangs, the rotor stops,
// its body falls, and it is cleared away a few seconds later.
#include "enemies/floating_health_bar.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class HelicopterHealthScript final : public engine::Behaviour {
public:
    /// Clear of the rotor disc, and big enough to read from the street 30 m off.
    static constexpr float kBarHeight = 4.2f;
    static constexpr float kBarScale = 3.5f;
    static constexpr float kClearDelay = 4.0f;

    float helicopterHealth = 200.0f;
    float radius = 5.0f;
    float power = 10.0f;
    /// The rotor's object, gone with the helicopter (a rotor that is a node of the model stops).
    engine::Ref<engine::GameObject> WheelObject;
    /// The explosion, shown when it is shot down.
    engine::Ref<engine::GameObject> Explosion;
    /// Its gunfire, hidden for good when it is shot down.
    engine::Ref<engine::GameObject> flush;

    bool isDestroyed() const { return helicopterDestroy_; }
    float startingHealth() const { return startingHealth_; }

    /// Shots and blasts (the message "Damage"); nothing once it is down.
    void Damage(float damage);

    void onStart() override;
    void onLateUpdate() override;
    const engine::MessageTable* messageTable() const override;

private:
    void destroyHelicopter();
    void clear();

    FloatingHealthBar bar_;
    float startingHealth_ = 200.0f;
    bool helicopterDestroy_ = false;
};

}  // namespace patrol
