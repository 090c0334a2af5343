#pragma once
// The gang's helicopter: it hangs over its base until its step is on, then flies at the
// player's vehicle, `height` above it, until its StopCar (target: the player's vehicle) holds it
// where it is, turned to the player and firing. It is moved by hand on a kinematic body, so a
// shot can hit it; once shot down (its HelicopterHealthScript) it only falls.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class HelicopterHealthScript;
class StopCar;

class EnemyHelicopter final : public engine::Behaviour {
public:
    /// The step whose turn sets it off; none: it hunts from the start.
    engine::Ref<engine::GameObject> step;
    float height = 14.0f;
    float speed = 14.0f;  // m/s
    /// Holds it once it is close (on this object when unset).
    engine::Ref<StopCar> stopper;
    engine::Ref<HelicopterHealthScript> health;

    bool isHunting() const { return hunting_; }

    void onStart() override;
    void onUpdate() override;

private:
    bool hunting_ = false;
};

}  // namespace patrol
