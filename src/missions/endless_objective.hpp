#pragma once
// An objective of an endless mission: a place the player reaches on foot or riding. Reaching it
// counts one objective with the endless-mode controller and hides it, so it counts once.
#include "platform/core/component.hpp"

namespace patrol {

class EndlessObjective final : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace patrol
