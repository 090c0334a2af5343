#pragma once
// A start spot of the endless missions: the player, on foot ("Player") or riding ("Bike"),
// entering its trigger volume asks the endless-mode controller for the next mission.
#include "platform/core/component.hpp"

namespace patrol {

class RandomMission final : public engine::Behaviour {
public:
    /// Set when the spot is entered.
    bool once = false;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace patrol
