#pragma once
// The chase of an endless mission, on the chased car: briefed, the car is put back where it was
// parked and its driver makes off along its route; once the player (on foot, or the vehicle
// while riding) comes within `Dis`, the car is stopped where it is and the checklist's chase
// line is ticked. It is caught once a briefing.
#include "platform/core/component.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace patrol {

class EndlessChase final : public engine::Behaviour {
public:
    float Dis = 20.0f;

    void onUpdate() override;
    bool isCaught() const { return caught; }
    /// The mission is briefed: back to where the car was parked the first time, uncaught, and
    /// driving.
    void Arm();

private:
    void Catch();
    bool caught = false;
    bool homeKept_ = false;
    engine::Vector3 homePosition_;
    engine::Quaternion homeRotation_;
};

}  // namespace patrol
