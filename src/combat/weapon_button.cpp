/*
 * Feeds an on-screen button into the input system as a source while enabled.
 */
#include "combat/weapon_button.hpp"

#include "platform/core/world.hpp"

namespace patrol {

void WeaponButton::onEnable() {
    world().service<engine::Input>().addSource(*this);
}

void WeaponButton::onDisable() {
    pressed_ = false;
    pulse_ = false;
    if (auto* input = world().findService<engine::Input>()) input->removeSource(*this);
}

void WeaponButton::sample(engine::InputFrame& frame, float /*unscaledDeltaTime*/) {
    if (pressed_ || pulse_) frame.buttons.emplace(button);
    // Cleared after one sample, so a click lasts one frame.
    pulse_ = false;
}

}  // namespace patrol
