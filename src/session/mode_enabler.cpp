/*
 * Seeds the session record from the debug fields, then shows either sea or city; currentMode is
 * read afterwards because seeding may change it.
 */
#include "session/mode_enabler.hpp"

#include "platform/core/log.hpp"
#include "session/game_manager.hpp"

namespace patrol {

void ModeEnabler::onCreate() {
    engine::Log::info("Mode_Enabler_Start");
    GameManager& gm = GameManager::Instance();
    DebugSession{debugMode, debugLevel, debugVehical, debugPlayer}.seed(gm);
    const bool sea = gm.currentMode == kDogMode;
    engine::setActive(seaEnvierment, sea);
    engine::setActive(cityEnvierment, !sea);
}

}  // namespace patrol
