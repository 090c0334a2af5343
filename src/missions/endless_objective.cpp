/*
 * Reports a reached place to the endless-mode controller when the player's body or vehicle enters
 * it during a mission.
 */
#include "missions/endless_objective.hpp"

#include "missions/endless_mode.hpp"
#include "missions/player_tags.hpp"
#include "platform/core/game_object.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"

namespace patrol {

void EndlessObjective::onTriggerEnter(engine::Collider& other) {
    if (other.isTrigger()) return;  // a sensor the player carries
    const engine::GameObject& who = other.gameObject();
    if (!who.compareTag(kOnFootTag) && !who.compareTag(kVehicleTag)) return;
    EndlessMode* endless = EndlessMode::instance();
    // Tested before anything is hidden: a place entered between missions stays active and can
    // still be reached once one runs.
    if (endless == nullptr || !endless->running()) return;
    if (auto* icon = gameObject().getComponent<engine::MinimapItem>()) icon->hideItem();
    gameObject().setActive(false);
    endless->SetObjective();
}

void EndlessObjective::Arm() {
    gameObject().setActive(true);
    if (auto* icon = gameObject().getComponent<engine::MinimapItem>()) icon->showItem();
}

}  // namespace patrol
