/*
 * Measures the distance to the player each frame until it falls below the limit, then stays set.
 */
#include "enemies/start_enemy.hpp"

#include "missions/level_manager.hpp"
#include "platform/core/world.hpp"

namespace patrol {

void StartEnemy::onStart() {
    if (LevelManager* lm = LevelManager::Instance()) {
        Player = lm->PlayerMain;
        PlayerBike = lm->CurrentBike;
    }
}

void StartEnemy::onUpdate() {
    if (starthunt_) return;
    const engine::GameObject* bike = PlayerBike.get();
    // Chosen anew each frame, so the check follows the player on and off the bike; an inactive
    // bike is passed over.
    const engine::GameObject* who = bike != nullptr && bike->activeInHierarchy() ? bike : Player.get();
    if (who == nullptr) return;
    if (engine::Vector3::distance(transform().position(), who->transform().position()) < kHuntDistance)
        starthunt_ = true;
}

}  // namespace patrol
