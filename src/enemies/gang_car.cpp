/*
 * Takes a car from parked to running to stopped. onUpdate polls the latch to start the drive and
 * the stopper to end it, while shots and rams both reach hurt(), which takes them off the same
 * health. Each way of stopping ends in stop(), whose stopped_ flag blocks later updates, rams and
 * damage, so the kill is reported once. The car is switched off by clear() after a delay.
 */
#include "enemies/gang_car.hpp"

#include "combat/messages.hpp"
#include "enemies/start_enemy.hpp"
#include "enemies/stop_car.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/image.hpp"

namespace patrol {

void GangCar::onStart() {
    // Whatever health holds at start becomes the full bar, so a custom value must be set before
    // then.
    startingHealth_ = health;
    if (!latch) latch = gameObject().getComponent<StartEnemy>();
    if (!stopper) stopper = gameObject().getComponent<StopCar>();
    // The car is pulled over by the player's vehicle coming close; it is the car that stops.
    if (StopCar* s = stopper.get()) {
        // Here Player means the vehicle to be halted, so it is this car; the player's vehicle goes
        // into target, unless one was already set.
        s->Player = &gameObject();
        s->IsCar = true;
        if (LevelManager* lm = LevelManager::Instance(); lm != nullptr && !s->target)
            s->target = lm->CurrentBike;
    }
    bar_ = FloatingHealthBar::attach(gameObject(), kBarHeight);
    drive(false);
}

void GangCar::onUpdate() {
    if (stopped_) return;
    // Checked before the latch, so a car pulled over while still parked stops at once and never
    // drives off.
    if (const StopCar* s = stopper.get(); s != nullptr && s->isStopped()) {
        stop("pulled over");
        return;
    }
    if (!running_) {
        const StartEnemy* l = latch.get();
        if (l != nullptr && l->starthunt()) {
            drive(true);
            engine::Log::info(gameObject().path() + " is on the run");
        }
    }
}

void GangCar::onLateUpdate() {
    bar_.faceCamera();
}

void GangCar::onCollisionEnter(const engine::Collision& collision) {
    if (stopped_ || collision.gameObject == nullptr) return;
    const LevelManager* lm = LevelManager::Instance();
    const engine::GameObject* player = lm != nullptr ? lm->CurrentBike.get() : nullptr;
    // The collider hit may belong to a part of the vehicle, so it is matched by its place in the
    // hierarchy.
    if (player == nullptr || !collision.gameObject->transform().isChildOf(player->transform())) return;
    const float closing = collision.relativeVelocity.magnitude();
    // Only the speed above the threshold hurts: at 30 m/s the ram takes (30 - 5) * 4 = 100, all of
    // the default health.
    if (closing > kRamSpeed) hurt((closing - kRamSpeed) * kRamDamagePerSpeed, "rammed to a stop");
}

void GangCar::Damage(float damage) {
    hurt(damage, "shot to a stop");
}

void GangCar::hurt(float damage, const char* how) {
    // Zero or negative damage is dropped, so a message can't heal the car.
    if (stopped_ || damage <= 0.0f) return;
    health -= damage;
    if (engine::Image* fill = bar_.fill.get())
        fill->setFillAmount(startingHealth_ > 0.0f ? health / startingHealth_ : 0.0f);
    if (engine::AudioSource* source = hitSound.get(); source != nullptr && source->clip())
        source->playOneShot(source->clip());
    if (health <= 0.0f) stop(how);
}

void GangCar::drive(bool on) {
    running_ = on;
    engine::GameObject& car = gameObject();
    // The body is kinematic whenever the car isn't driving, so forces and knocks don't move it
    // while parked or stopped.
    if (auto* body = car.getComponent<engine::Rigidbody>()) body->setKinematic(!on);
    if (auto* controller = car.getComponent<engine::carphysics::CarController>()) controller->setEnabled(on);
    if (auto* ai = car.getComponent<engine::carphysics::CarAIController>()) ai->setEnabled(on);
}

void GangCar::stop(const char* how) {
    // Raised first, so a hit arriving during the steps below can't stop the car a second time.
    stopped_ = true;
    drive(false);
    if (StopCar* s = stopper.get()) s->setEnabled(false);
    engine::setActive(bar_.canvas, false);
    engine::setActive(smoke, true);
    if (engine::GameObject* d = driver.get()) {
        if (auto* a = d->getComponent<engine::Animator>()) a->setBool("Stopped", true);
    }
    engine::Log::info(gameObject().path() + " stopped: " + how);
    if (LevelsScript* script = LevelsScript::Instance()) script->EnemyKilled();
    invoke(&GangCar::clear, kClearDelay);
}

void GangCar::clear() {
    if (auto* marker = gameObject().getComponent<engine::MinimapItem>()) marker->destroyItem(true);
    // The object is only deactivated, not destroyed.
    gameObject().setActive(false);
}

const engine::MessageTable* GangCar::messageTable() const {
    static const engine::MessageTable table =
        engine::MessageTable::of<GangCar>({{kDamage, &GangCar::Damage}});
    return &table;
}

}  // namespace patrol
