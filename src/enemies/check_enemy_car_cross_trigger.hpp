#pragma once
// The chase gates of vehicle levels. A gate waits armed until the enemy car (the car carrying a
// chase trigger) drives through it; then its checkpoint part appears and the player must reach
// it, which arms the gate again. The gate's first child is its checkpoint part.
#include "platform/core/component.hpp"

namespace patrol {

class CheckEnemyCarCrossTrigger final : public engine::Behaviour {
public:
    /// True on the checkpoint part, false on the gate itself.
    bool isChild = false;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace patrol
