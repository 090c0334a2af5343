/*
 * Reports one reached objective to the endless-mode controller when the player's body or vehicle
 * enters the trigger, then is hidden.
 */
#include "missions/endless_objective.hpp"

#include "missions/endless_mode.hpp"
#include "missions/random_mission.hpp"
#include "platform/core/game_object.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"

namespace patrol {

void EndlessObjective::onTriggerEnter(engine::Collider& other) {
    if (other.isTrigger()) return;  // a sensor the player carries
    const engine::GameObject& who = other.gameObject();
    if (!who.compareTag(RandomMission::kOnFootTag) && !who.compareTag(RandomMission::kVehicleTag)) return;
    EndlessMode* endless = EndlessMode::instance();
    // With no mission running the objective stays in place, so it can still be reached once one
    // has started.
    if (endless == nullptr || !endless->running()) return;
    if (auto* icon = gameObject().getComponent<engine::MinimapItem>()) icon->removeItem();
    gameObject().setActive(false);
    endless->SetObjective();
}

}  // namespace patrol
