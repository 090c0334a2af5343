/*
 * Turns a line probe between two scene points into the crosshair's look and the shared fire
 * request. The request travels through GameManager's isFire, which weaponselector hands to the
 * guns in autoFireRequested. A hit on an enemy can set it, a hit on another collider clears it,
 * and a miss leaves it alone.
 */
#include "enemies/check_enemy.hpp"

#include "enemies/enemy_ai.hpp"
#include "enemies/enemy_health_filler.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/enemyai/soldier_health.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

namespace {
// A hit box leads to the health component's object, which must carry an EnemyHealthFiller to
// count. If that path fails, an EnemyAi on the struck object itself is enough.
bool isEnemy(engine::GameObject& struck) {
    if (auto* box = struck.getComponent<engine::enemyai::HitBox>()) {
        if (engine::enemyai::SoldierHealth* owner = box->health()) {
            if (owner->gameObject().getComponent<EnemyHealthFiller>() != nullptr) return true;
        }
    }
    return struck.getComponent<EnemyAi>() != nullptr;
}
}  // namespace

void CheckEnemy::onStart() {
    // An animator assigned beforehand is kept; otherwise the one on the crosshair image is used.
    if (engine::Image* image = crossHire.get(); image != nullptr && !anim) {
        anim = image->gameObject().getComponent<engine::Animator>();
    }
}

void CheckEnemy::show(bool enemy) {
    onEnemy_ = enemy;
    if (engine::Image* image = crossHire.get()) image->color = enemy ? onEnemyColor : normalColor;
    if (engine::Animator* a = anim.get()) a->setBool("IsZoom", enemy);
}

void CheckEnemy::onUpdate() {
    const engine::Transform* a = start.get();
    const engine::Transform* b = end.get();
    // With either end unset, the crosshair and the fire request both keep their last state.
    if (a == nullptr || b == nullptr) return;
    engine::RaycastHit hit;
    if (!world().service<engine::PhysicsWorld>().linecast(a->position(), b->position(), &hit,
                                                          engine::kDefaultRaycastLayers,
                                                          engine::QueryTriggerInteraction::Ignore) ||
        hit.collider == nullptr) {
        show(false);  // the sky: an auto-fire already running goes on
        return;
    }
    GameManager& gm = GameManager::Instance();
    if (isEnemy(hit.collider->gameObject())) {
        show(true);
        // Read on each frame over an enemy, so a changed setting takes effect without reloading
        // the level.
        if (world().service<engine::PreferenceStore>().getInt(pref::IsAutoFire.name,
                                                              pref::IsAutoFire.defaultValue) == 1) {
            gm.isFire = true;
        }
        return;
    }
    show(false);
    gm.isFire = false;
}

}  // namespace patrol
