/*
 * Hands a zone's mission to the level controller when the player walks in, and keeps the map icon
 * in step with the zone being enabled. Entry sets levelForInstantiate and then calls
 * FreeModeLevelStart(), which is given no mission of its own; walking out clears the field. After
 * a start, the zones found pointing at the same mission are switched off.
 */
#include "missions/free_mode_level_enabler_script.hpp"

#include "missions/level_manager.hpp"
#include "missions/player_tags.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"

namespace patrol {

using engine::Log;

void FreeModeLevelEnablerScript::onEnable() {
    showIcon(true);
}

void FreeModeLevelEnablerScript::onDisable() {
    showIcon(false);
}

void FreeModeLevelEnablerScript::showIcon(bool shown) {
    if (auto* icon = gameObject().getComponent<engine::MinimapItem>()) {
        if (shown) {
            icon->showItem();
        } else {
            icon->hideItem();
        }
    }
}

void FreeModeLevelEnablerScript::onTriggerEnter(engine::Collider& other) {
    // The player's body counts, not a sensor it carries (the vehicle-reach sphere reaches
    // metres further and leaves the zone before the player does).
    if (other.isTrigger() || !other.gameObject().compareTag(kOnFootTag)) return;
    LevelManager* lm = LevelManager::Instance();
    if (lm == nullptr) return;
    // Tested before isInMission, so a zone whose mission object is gone retires even while another
    // mission runs.
    if (!Level) {
        Log::info("FreeModeLevelEnablerScript on '" + gameObject().name() + "': its mission is over");
        gameObject().setActive(false);
        return;
    }
    if (lm->isInMission) return;
    lm->levelForInstantiate = Level;
    // Taken before the start call, so the zones are matched against the mission this one held on
    // entry.
    engine::GameObject& mission = *Level;
    lm->FreeModeLevelStart();
    RetireZonesOf(mission);
}

void FreeModeLevelEnablerScript::onTriggerExit(engine::Collider& other) {
    if (other.isTrigger() || !other.gameObject().compareTag(kOnFootTag)) return;
    if (LevelManager* lm = LevelManager::Instance()) lm->levelForInstantiate.reset();
}

void FreeModeLevelEnablerScript::RetireZonesOf(const engine::GameObject& mission) {
    for (auto* zone : engine::World::current().findObjectsOfType<FreeModeLevelEnablerScript>()) {
        // Matched by object identity: zones sharing one mission go together, and zones of other
        // missions stay.
        if (zone->Level.get() == &mission) zone->gameObject().setActive(false);
    }
}

}  // namespace patrol
