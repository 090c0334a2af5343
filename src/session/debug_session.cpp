/*
 * SessionStatus is also the mark of a finished setup: setting it to 1 makes later seed calls
 * return false and change nothing.
 */
#include "session/debug_session.hpp"

#include "session/game_manager.hpp"

namespace patrol {

bool DebugSession::seed(GameManager& gm) const {
    if (gm.SessionStatus == 1) return false;
    gm.SessionStatus = 1;
    gm.CurrentLevel = debugLevel;
    gm.CurrentBike = debugVehical;
    gm.CurrentChracter = debugPlayer;
    gm.currentMode = debugMode;
    return true;
}

}  // namespace patrol
