/*
 * Switches its own object off at creation unless currentMode is in modes; an empty list switches
 * it off in every mode.
 */
#include "session/mode_filter.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "session/game_manager.hpp"

namespace patrol {

void ModeFilter::onCreate() {
    const int mode = GameManager::Instance().currentMode;
    if (std::find(modes.begin(), modes.end(), mode) == modes.end()) gameObject().setActive(false);
}

}  // namespace patrol
