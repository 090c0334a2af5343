#pragma once
// An objective of an endless mission: a place the player reaches on foot or riding. Reaching it
// counts one objective with the endless-mode controller and hides it, so it counts once; the
// briefing arms it again, for the next time the list comes round to its mission.
#include "platform/core/component.hpp"

namespace patrol {

class EndlessObjective final : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
    /// Out again, on the map too, as the mission is briefed.
    void Arm();
};

}  // namespace patrol
