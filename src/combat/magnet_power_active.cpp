/*
 * Each enable schedules a delayed call that deactivates the whole object, not just this component.
 */
#include "combat/magnet_power_active.hpp"

#include "platform/core/game_object.hpp"

namespace patrol {

void MagnetPowerActive::onEnable() {
    invoke(&MagnetPowerActive::switchOff, 5.0f);
}

void MagnetPowerActive::switchOff() {
    gameObject().setActive(false);
}

}  // namespace patrol
