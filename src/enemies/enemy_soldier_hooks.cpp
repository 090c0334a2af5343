/*
 * Connects a packaged tactical soldier to the game's own systems. At start it gives him a target
 * and hands the cloak what it needs to know about his health component; after that it only reacts
 * to the package's callbacks, turning a kill into mission progress, a pickup and the cloak's death
 * effect, and changes of invincibility into shader switches. Every component it looks up is
 * optional.
 */
#include "enemies/enemy_soldier_hooks.hpp"

#include "combat/invincibility_cloak.hpp"
#include "combat/pickup_spawner.hpp"
#include "combat/set_auto_aim.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/packages/enemyai/soldier_health.hpp"
#include "platform/packages/enemyai/tactical_soldier.hpp"

namespace patrol {

void EnemySoldierHooks::onStart() {
    // The soldier fights the on-foot player unless the scene gave it another target.
    if (auto* soldier = gameObject().getComponent<engine::enemyai::TacticalSoldier>();
        soldier != nullptr && !soldier->target) {
        if (LevelManager* lm = LevelManager::Instance()) {
            if (engine::GameObject* player = lm->PlayerMain.get()) soldier->target = &player->transform();
        }
    }
    // The cloak reads the package's invincible flag and the delay before the body goes.
    auto* cloak = gameObject().getComponent<InvincibilityCloak>();
    // Everything from here on only sets up the cloak, so a soldier without one is done.
    if (cloak == nullptr) return;
    engine::Ref<engine::enemyai::SoldierHealth> health =
        gameObject().getComponent<engine::enemyai::SoldierHealth>();
    // The callback holds its own copy of the reference and looks it up on every call, answering
    // false when there is no health component to ask.
    cloak->isInvincible = [health] {
        const engine::enemyai::SoldierHealth* h = health.get();
        return h != nullptr && h->isInvincible();
    };
    if (const auto* soldier = gameObject().getComponent<engine::enemyai::TacticalSoldier>()) {
        // Copied once, so a later change to the soldier's delay does not reach the cloak.
        cloak->bodyRemovalDelay = soldier->bodyRemovalDelay;
    }
}

void EnemySoldierHooks::onSoldierKilled(engine::enemyai::SoldierHealth&) {
    // A repeated kill callback stops here, so one soldier counts once for the mission and drops
    // one pickup.
    if (kills_ > 0) return;
    ++kills_;
    SetAutoAim::releaseOnDeath(gameObject());
    engine::Log::info(gameObject().path() + " down");
    if (LevelsScript* script = LevelsScript::Instance()) script->EnemyKilled();
    if (auto* spawner = gameObject().getComponent<PickupSpawner>()) spawner->SpawnPickup();
    if (auto* cloak = gameObject().getComponent<InvincibilityCloak>()) cloak->SetBlinkingDeath();
}

void EnemySoldierHooks::onSoldierInvincibility(engine::enemyai::SoldierHealth&, bool invincible) {
    // The flag is inverted: SetShader gets false while he is invincible and true once that ends.
    if (auto* cloak = gameObject().getComponent<InvincibilityCloak>()) cloak->SetShader(!invincible);
}

}  // namespace patrol
