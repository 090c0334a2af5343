/*
 * Works in two phases around the level controller, with the session's current mode choosing the
 * pool in both. Creation writes the pool, camera and controls for others to read; the start phase
 * reads back `CurrentBike` and passes it on. Modes without a pool here leave the controller and
 * switcher untouched.
 */
#include "vehicles/mode_vehicles.hpp"

#include "missions/level_manager.hpp"
#include "platform/core/log.hpp"
#include "session/debug_session.hpp"
#include "session/game_manager.hpp"
#include "vehicles/change_player_mode.hpp"

namespace patrol {

// The result points into this component, so it is valid only as long as the component lives.
const ModeVehicles::Pool* ModeVehicles::poolOf(int mode) const {
    if (mode == kJeepMode) return &jeeps;
    if (mode == kHeliMode) return &helis;
    return nullptr;
}

void ModeVehicles::onCreate() {
    LevelManager* lm = levelManager.get();
    ChangePlayerMode* cpm = switcher.get();
    if (lm == nullptr || cpm == nullptr) {
        engine::Log::error("ModeVehicles on '" + gameObject().path() +
                           "': no level controller or mode switcher to hand the vehicles to");
        return;
    }
    // Opened without the menus, the session is seeded from the level controller's values, as
    // the controller itself would seed it a moment later.
    GameManager& gm = GameManager::Instance();
    // Must come before `currentMode` is read below, or the pool would be picked from an unseeded
    // session.
    DebugSession{lm->debugMode, lm->debugLevel, lm->debugVehical, lm->debugPlayer}.seed(gm);
    const Pool* pool = poolOf(gm.currentMode);
    if (pool == nullptr) return;
    lm->CurrentVehicals = pool->vehicles;
    cpm->VehicalCamera = pool->camera;
    cpm->VehicalControlls = pool->controls;
}

void ModeVehicles::onStart() {
    LevelManager* lm = levelManager.get();
    ChangePlayerMode* cpm = switcher.get();
    // Repeats the creation checks without logging again, and keeps this from overwriting the
    // switcher's vehicle in the modes that have no pool here.
    if (lm == nullptr || cpm == nullptr || poolOf(GameManager::Instance().currentMode) == nullptr) return;
    cpm->currentVehical = lm->CurrentBike;
}

}  // namespace patrol
