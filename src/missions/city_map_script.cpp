/*
 * Switches its own object off at start when the current mode is boat mode.
 */
#include "missions/city_map_script.hpp"

#include "platform/core/game_object.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"

namespace patrol {

void CityMapScript::onStart() {
    if (GameManager::Instance().currentMode == kBoatMode) gameObject().setActive(false);
}

}  // namespace patrol
