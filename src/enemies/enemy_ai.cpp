/*
 * Runs a gunman on two coroutines and one message handler. AttackCycle loops for as long as the
 * object is active: it measures the distance to the target, turns, raises the gun, calls Shoot and
 * pauses. Damage arrives through messageTable, lowers the health bar and on the fatal hit sets
 * isDie_, which keeps later passes of the cycle idle, and starts Remove. The flags started_,
 * isDie_ and reported_ carry the state that onEnable needs to pick up whichever coroutine a
 * deactivation cut off.
 */
#include "enemies/enemy_ai.hpp"

#include "combat/effect_markers.hpp"
#include "combat/messages.hpp"
#include "combat/pickup_spawner.hpp"
#include "combat/set_auto_aim.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/damageindicator/damage_indicator.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace patrol {

void EnemyAi::onStart() {
    // The health he was placed with becomes the full bar: a soldier set to 150 who loses 30 shows
    // 120 / 150 = 0.8.
    starting_HP = hitPoints;
    if (LevelManager* lm = LevelManager::Instance()) {
        if (engine::GameObject* player = lm->PlayerMain.get()) target = &player->transform();
    }
    myTransform = &transform();
    // Only the first flash found counts. With none, muzzleFlash stays unset and setMuzzle does
    // nothing.
    for (muzzel_FlashScript* flash : gameObject().getComponentsInChildren<muzzel_FlashScript>(true)) {
        muzzleFlash = flash->gameObject().getComponent<engine::MeshRenderer>();
        break;
    }
    bar_ = FloatingHealthBar::attach(gameObject(), kBarHeight);
    healthFillHUD = bar_.fill;
    HealthCanves = bar_.canvas;
    animator_ = gameObject().getComponent<engine::Animator>();
    setMuzzle(false);
    started_ = true;
    startRoutine(AttackCycle());
}

void EnemyAi::onEnable() {
    if (!started_) return;  // the first cycle starts on the first frame
    startRoutine(AttackCycle());
    // A removal cut off halfway starts over with its full delay. Since reported_ is set only after
    // that delay, a kill already counted is not counted again.
    if (isDie_ && !reported_) startRoutine(Remove());
}

// The stamp begins at -1, so the first shot is never held back. A shot at time 10 blocks the gun
// until 14.
bool EnemyAi::coolingDown() const {
    return world().clock().time < coolUntil_;
}

void EnemyAi::onUpdate() {
    bar_.faceCamera();
}

void EnemyAi::setMuzzle(bool on) {
    if (engine::MeshRenderer* flash = muzzleFlash.get()) flash->setEnabled(on);
}

engine::Routine EnemyAi::AttackCycle() {
    for (;;) {
        const engine::Transform* player = target.get();
        bool attacking = false;
        if (player != nullptr) {
            distance_ = engine::Vector3::distance(transform().position(), player->position());
            attacking = distance_ <= RemainingDistance && !isDie_;
        }
        if (attacking) {
            // Turned so that the line from his gun meets the player's body.
            transform().lookAt(player->position() + engine::Vector3::up() * (kAimHeight - kGunHeight));
            // Soldiers who engage in the same frame draw different waits, so they don't all fire
            // at once.
            co_await wait(engine::Random::range(0.0f, 2.0f));
            if (engine::Animator* a = animator_.get()) a->setBool("Attack", true);
            co_await wait(0.4f);
            // From one shot to the next pass through this line takes about 0.3 + 1.0 + (0 to 2) +
            // 0.4, or 1.7 to 3.7 s. That is under the 4 s cool-down, so the pass right after a
            // shot finds the gun still cooling.
            if (!coolingDown()) Shoot();
            setMuzzle(true);
            co_await wait(0.3f);
            setMuzzle(false);
        }
        if (engine::Animator* a = animator_.get()) a->setBool("Attack", false);
        // This wait lies outside the attack branch on purpose: with the player out of range it is
        // the only point where the loop yields, and without it the coroutine would spin forever
        // inside one frame.
        co_await wait(1.0f);
    }
}

void EnemyAi::Shoot() {
    const engine::Vector3 from = transform().position() + engine::Vector3::up() * kGunHeight;
    // The first thing on the line that is not this soldier takes the shot.
    const auto hits = world().service<engine::PhysicsWorld>().raycastAll(
        from, transform().forward(), kShotRange, engine::kDefaultRaycastLayers,
        engine::QueryTriggerInteraction::Ignore);
    // Relies on the hits coming nearest first. The break after the first foreign collider means a
    // wall shields whatever stands behind it, and another soldier in the line takes the damage
    // himself.
    for (const engine::RaycastHit& hit : hits) {
        if (hit.collider == nullptr || hit.collider->gameObject().getComponentInParent<EnemyAi>() == this)
            continue;
        engine::Log::info(gameObject().path() + " shot " + hit.collider->gameObject().path());
        hit.collider->sendMessageUpwards(kDamage, kShotDamage);
        // A hit on the player shows on his HUD where it came from.
        if (const engine::Transform* player = target.get();
            player != nullptr && hit.collider->transform().isChildOf(*player)) {
            if (auto* indicator = engine::damageindicator::DamageIndicator::of(world())) indicator->hit(from);
        }
        break;
    }
    // Set whether or not anything was hit, so a miss costs the same cool-down.
    coolUntil_ = world().clock().time + kShotCoolDown;
}

void EnemyAi::Damage(float damage) {
    // Keeps the death branch below to a single run: further hits during the removal delay neither
    // drop a second pickup nor start a second Remove.
    if (isDie_) return;
    hitPoints -= damage;
    if (engine::Image* fill = healthFillHUD.get())
        fill->setFillAmount(starting_HP > 0.0f ? hitPoints / starting_HP : 0.0f);
    if (hitPoints > 0.0f) return;
    engine::setActive(HealthCanves, false);
    if (auto* source = gameObject().getComponent<engine::AudioSource>(); source != nullptr && die) {
        source->playOneShot(die);
    }
    if (engine::Animator* a = animator_.get()) {
        a->setBool("Die", true);
        a->setBool("Attack", false);
    }
    isDie_ = true;
    // What he leaves where he fell: ammunition or a power-up.
    if (auto* spawner = gameObject().getComponent<PickupSpawner>()) spawner->SpawnPickup();
    SetAutoAim::releaseOnDeath(gameObject());
    engine::Log::info(gameObject().path() + " down");
    startRoutine(Remove());
}

engine::Routine EnemyAi::Remove() {
    co_await wait(kRemovalDelay);
    // Set before the report goes out, so that if the object is switched off and on again, onEnable
    // does not start another removal.
    reported_ = true;
    if (LevelsScript* script = LevelsScript::Instance()) script->EnemyKilled();
    if (auto* marker = gameObject().getComponent<engine::MinimapItem>()) marker->destroyItem(true);
    world().destroy(gameObject());
}

// Built on the first call and shared by all soldiers; being static, it outlives the returned
// pointer's users.
const engine::MessageTable* EnemyAi::messageTable() const {
    static const engine::MessageTable table =
        engine::MessageTable::of<EnemyAi>({{kDamage, &EnemyAi::Damage}});
    return &table;
}

}  // namespace patrol
