#pragma once
// The on-foot part of the HUD: crosshair, ammunition and grenade counters, and the touch
// buttons a player fights with (fire, aim, reload, grenade, melee, switch, holster). It sits
// in the HUD's on-foot control set, so it shows exactly while the player is on foot.
#include "platform/core/ref.hpp"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace patrol::prefab {

struct WeaponHud {
    engine::Ref<engine::GameObject> root, crosshair, aimButton, switchButton;
    engine::Ref<engine::Text> ammoText, grenadeText;
};

/// Builds the on-foot HUD under `onFootControls` (the HUD's FPSControls set).
WeaponHud weaponHud(engine::Scene& s, engine::GameObject& onFootControls);

}  // namespace patrol::prefab
