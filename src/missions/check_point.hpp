#pragma once
// A checkpoint of a checkpoint step: a box trigger the player drives (or walks) through. Reaching
// it tells the mission script, which activates the next checkpoint of the chain. Tagged
// "LastCheckPoint" it is also the finish line of a race: an enemy car that gets there first is
// stopped where it is and the level is lost. A finish line stands from the start of the race so
// that it can count the rival at any time; the player reaches it only in its turn in the chain.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace engine::carphysics {
class CarController;
}

namespace patrol {

class CheckPoint final : public engine::Behaviour {
public:
    /// The checkpoint's particle effect, switched off with the trigger of a police-station point.
    engine::Ref<engine::GameObject> Partical;
    /// The checkpoint stays in place (visible) after it has been reached.
    bool isPoliceStationPoint = false;
    /// Reached on foot (a collider tagged "Player") instead of by vehicle ("Bike").
    bool isFPSPoint = false;

    void onTriggerEnter(engine::Collider& other) override;

    static constexpr const char* kFinishLineTag = "LastCheckPoint";

private:
    /// The enemy car the collider belongs to, or null for anything else (the player's own ride
    /// is never an enemy car, whatever drives it).
    static engine::carphysics::CarController* enemyCarOf(engine::Collider& other);
    void LoseRace(engine::carphysics::CarController& car);
    void Reached();
};

}  // namespace patrol
