/*
 * Derives both lamps from one running clock, which keeps counting while the lights are off.
 */
#include "vehicles/police_lights.hpp"

#include "platform/core/time.hpp"

namespace patrol {

void PoliceLights::onUpdate() {
    clock_ += engine::Time::deltaTime();
    // At a period of 0.25, 0.3 s falls in slot 1, so blue is lit; a period of zero or less holds
    // red.
    const bool redTurn = period <= 0.0f || static_cast<int>(clock_ / period) % 2 == 0;
    if (engine::GameObject* red = redLamp.get()) red->setActive(activeLight && redTurn);
    if (engine::GameObject* blue = blueLamp.get()) blue->setActive(activeLight && !redTurn);
}

}  // namespace patrol
