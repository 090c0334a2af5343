// Free mode's mission start on the level controller: the mission in `levelForInstantiate` (from
// a mission zone or an accepted call) leaves the free-roam content and runs as a level of its
// own; its mission script's pages stop the call timer, and its end brings back the free-roam
// overlay and the notice (levels_script.cpp).
#include <string>

#include "missions/free_mode_call_system.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/log.hpp"
#include "services/custom_analytics.hpp"
#include "session/game_manager.hpp"

namespace patrol {

using engine::Log;

void LevelManager::FreeModeLevelStart() {
    engine::GameObject* mission = levelForInstantiate.get();
    // A completed mission is destroyed, and a started one is already running: neither starts.
    if (mission == nullptr) {
        Log::warning("LeveleManager_FreeModeLevelStart: no mission to start");
        return;
    }
    if (mission->activeSelf() && mission->transform().parent() == nullptr) {
        Log::warning("LeveleManager_FreeModeLevelStart: '" + mission->name() + "' is already running");
        return;
    }
    isInMission = true;
    if (FreeModeCallSystem* calls = FreeModeCallSystem::Instance()) engine::setActive(calls->CallUI, false);
    Log::info("LeveleManager_FreeModeLevelStart");
    GameManager& gm = GameManager::Instance();
    CustomAnalytics::logDesignEvent("Free_Mode_MissionStart" + std::to_string(gm.FreeModeCount));
    gm.FreeModeCount += 1;
    engine::setActive(FreeMode, false);
    mission->transform().setParent(nullptr);
    mission->setActive(true);
}

}  // namespace patrol
