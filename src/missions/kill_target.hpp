#pragma once
// A plain target for kill steps: it takes "Damage" until its health is gone, then reports one
// kill to the mission script and hides. The object stays in the hierarchy, because the mission
// script counts a step's objectives by its children.
#include "platform/core/component.hpp"

namespace patrol {

class KillTarget final : public engine::Behaviour {
public:
    /// Health left; the target is down once it reaches 0.
    float health = 100.0f;

    /// The "Damage" message: loses `amount` of health. Non-positive amounts and hits after the
    /// kill change nothing.
    void Damage(float amount);
    bool isDead() const { return dead; }

    const engine::MessageTable* messageTable() const override;

private:
    bool dead = false;
};

}  // namespace patrol
