/*
 * Switches on one rider model at start, picked by the session's character number.
 */
#include "vehicles/set_biker.hpp"

#include "platform/core/log.hpp"
#include "session/game_manager.hpp"

namespace patrol {

void SetBiker::onStart() {
    const int character = GameManager::Instance().CurrentChracter;
    // Numbers count from 1, so character 1 shows entry 0; 0 or a number past the list is logged
    // and nothing is shown.
    if (character < 1 || character > static_cast<int>(Biker.size())) {
        engine::Log::error("SetBiker: no rider model for character " + std::to_string(character) + " on " +
                           gameObject().name());
        return;
    }
    engine::setActive(Biker[static_cast<size_t>(character - 1)], true);
}

}  // namespace patrol
