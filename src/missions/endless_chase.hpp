#pragma once
// The chase of an endless mission, on the chased car: once the player (on foot, or the vehicle
// while riding) comes within `Dis`, the car is stopped where it is and the checklist's chase
// line is ticked. It completes once.
#include "platform/core/component.hpp"

namespace patrol {

class EndlessChase final : public engine::Behaviour {
public:
    float Dis = 20.0f;

    void onUpdate() override;
    bool isCaught() const { return caught; }

private:
    void Catch();
    bool caught = false;
};

}  // namespace patrol
