#pragma once
// A power-up lying where a gunman fell: the officer walking into it (his own capsule, not a
// sensor round him) switches the power-up on and takes it; anything else leaves it there. A
// burst of sparkles marks the taking.
#include "combat/power_ups.hpp"
#include "platform/core/component.hpp"
#include "platform/packages/weaponkit/object_factory.hpp"

namespace patrol {

class PowerUpPickup final : public engine::Behaviour {
public:
    PowerUps::Kind kind = PowerUps::Kind::Magnet;
    /// The sparkles left where it was taken (may be unset).
    engine::weaponkit::ObjectFactory burst;

    bool taken() const { return taken_; }
    void onTriggerEnter(engine::Collider& other) override;

private:
    bool taken_ = false;
};

}  // namespace patrol
