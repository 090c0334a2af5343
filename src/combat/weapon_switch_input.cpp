/*
 * Turns the weapon buttons and the mouse wheel into calls on the same object's weaponselector, at
 * most one per frame.
 */
#include "combat/weapon_switch_input.hpp"

#include <string>

#include "combat/weaponselector.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input.hpp"

namespace patrol {

void WeaponSwitchInput::onUpdate() {
    weaponselector* inventory = gameObject().getComponent<weaponselector>();
    if (inventory == nullptr) return;
    const engine::Input& input = engine::Input::current();
    for (int slot = 0; slot < 7; ++slot) {
        // Slots count from 0 and names from 1: "Weapon3" selects slot 2. The lowest pressed slot
        // wins.
        if (input.getButtonDown("Weapon" + std::to_string(slot + 1))) {
            inventory->SelectWeapon(slot);
            return;
        }
    }
    const float wheel = input.getAxisRaw(engine::kWheelAxis);
    if (wheel > 0.0f) {
        inventory->NextWeapons();
    } else if (wheel < 0.0f) {
        inventory->PreviousWeapons();
    }
}

}  // namespace patrol
