#include "vehicles/water_restart.hpp"

#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "session/game_manager.hpp"

namespace patrol {

void WaterRestart::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != kPlayerTag) return;
    GameManager& gm = GameManager::Instance();
    if (gm.isLost()) return;  // already failed: a second splash must not end the level again
    gm.GameStatus = GameManager::kLoose;
    if (LevelManager* lm = LevelManager::Instance()) lm->OnLevelCheck();
}

}  // namespace patrol
