/*
 * Swaps the main texture of one material at start, picked by the session's `CurrentBike`.
 */
#include "vehicles/set_hele_texture.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "session/game_manager.hpp"

namespace patrol {

void setHeleTexture::onStart() {
    const int heli = GameManager::Instance().CurrentBike;
    // Numbers count from 1, so 1 takes entry 0; without a material or a matching entry the old
    // texture stays.
    if (!m || heli < 1 || heli > static_cast<int>(t.size())) {
        engine::Log::error("setHeleTexture: no paint for helicopter " + std::to_string(heli) + " on " +
                           gameObject().name());
        return;
    }
    m->setMainTexture(t[static_cast<size_t>(heli - 1)]);
}

}  // namespace patrol
