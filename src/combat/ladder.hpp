#pragma once
// A ladder: a trigger volume in front of a climbable face. While the player's capsule is inside
// it, the player character holds on (`climbladder`) and climbs along the ladder with the stick
// once off the ground: pushing on towards the ladder from its foot steps onto it (so does a
// jump); leaving the volume at the top or the bottom lets go. The object's forward points away from the wall,
// towards the climber.
#include "platform/core/component.hpp"
#include "platform/math/vector3.hpp"

namespace patrol {

class Ladder final : public engine::Behaviour {
public:
    /// The climbing axis (world), up the ladder.
    engine::Vector3 climbdirection = engine::Vector3::up();
    /// How far in front of the ladder's object the climber's axis runs.
    float standOff = 0.45f;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace patrol
