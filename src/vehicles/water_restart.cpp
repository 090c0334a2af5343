#include "vehicles/water_restart.hpp"

#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "session/game_manager.hpp"

namespace patrol {

void WaterRestart::onTriggerEnter(engine::Collider& other) {
    // Only a body goes into the water: the player's reach sensors (the trigger round the
    // character that finds city cars) come within a few metres of it without falling in.
    if (other.isTrigger() || other.gameObject().tag() != kPlayerTag) return;
    LevelManager* level = LevelManager::Instance();
    // The officer being put aboard (the level opens with the press of the enter button, and the
    // switch waits behind the fade) is in the vehicle already, wherever his body still stands;
    // a cabin carrying the tag is the vehicle itself and counts all the same.
    if (level != nullptr && !level->IsEqipedMode && &other.gameObject() == level->PlayerMain.get()) return;
    GameManager& gm = GameManager::Instance();
    if (gm.isLost()) return;  // already failed: a second splash must not end the level again
    gm.GameStatus = GameManager::kLoose;
    if (LevelManager* lm = LevelManager::Instance()) {
        lm->ReportLoss(LossReason::FellInWater);
        lm->OnLevelCheck();
    }
}

}  // namespace patrol
