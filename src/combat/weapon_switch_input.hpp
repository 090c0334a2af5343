#pragma once
// The keys that change guns: the number buttons "Weapon1" to "Weapon7" draw that slot (when
// its gun is unlocked), the mouse wheel ("Mouse ScrollWheel") turns to the next or previous
// unlocked gun. Sits beside the inventory on the player.
#include "platform/core/component.hpp"

namespace patrol {

class WeaponSwitchInput final : public engine::Behaviour {
public:
    void onUpdate() override;
};

}  // namespace patrol
