/*
 * Moves the helicopter by hand, one state per frame, with onUpdate testing the states in order of
 * priority: destroyed, landed, sinking, just caught, leaving, then hunting. The flags are latches
 * that are never cleared here, so each transition happens once and there is no way back to the
 * hunt. StopCar shares the work: this class supplies its target and reads isStopped to know when
 * to hold still, and both ways out of the hunt take its flush object away.
 */
#include "enemies/enemy_helicopter.hpp"

#include <cmath>

#include "enemies/enemy_health_canves.hpp"
#include "enemies/helicopter_health_script.hpp"
#include "enemies/stop_car.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/model_spin.hpp"
#include "vehicles/heli_movement.hpp"

namespace patrol {

// References set beforehand are kept and gaps are filled from this object or the level. StopCar's
// Player is the exception: it is overwritten with this helicopter.
void EnemyHelicopter::onStart() {
    if (!stopper) stopper = gameObject().getComponent<StopCar>();
    if (!health) health = gameObject().getComponent<HelicopterHealthScript>();
    if (StopCar* s = stopper.get()) {
        s->Player = &gameObject();
        s->isHelicopter = true;
        if (LevelManager* lm = LevelManager::Instance(); lm != nullptr && !s->target)
            s->target = lm->CurrentBike;
    }
}

void EnemyHelicopter::onUpdate() {
    if (const HelicopterHealthScript* h = health.get(); h != nullptr && h->isDestroyed()) return;
    if (landed_) return;
    if (forcedDown_) {
        descend();
        return;
    }
    // Tested before stepIsOver, so if both become true in one frame the helicopter is forced down
    // rather than flying off. Once it is leaving it can no longer be caught.
    if (!leaving_ && caughtByHelicopter()) {
        forceDown();
        return;
    }
    // No return follows leave, so the first stride of the climb is taken in the same frame.
    if (!leaving_ && stepIsOver()) leave();
    if (leaving_) {
        // Up and away the way it faces.
        engine::Transform& t = transform();
        const float stride = speed * world().clock().deltaTime;
        // After leave has levelled it, forward is horizontal with length 1. At the default 14 m/s
        // it covers 14 m along and 0.6 * 14 = 8.4 m up per second, about 84 m out and 50 m up in
        // the six seconds before gone.
        t.setPosition(t.position() + engine::Vector3{t.forward().x, 0.6f, t.forward().z} * stride);
        return;
    }
    StopCar* s = stopper.get();
    if (s == nullptr || s->isStopped()) return;
    // An unset step passes this test; a step that is set but inactive keeps the helicopter
    // waiting.
    if (const engine::GameObject* st = step.get(); st != nullptr && !st->activeInHierarchy()) return;
    const engine::GameObject* goal = s->target.get();
    if (goal == nullptr) return;
    if (!hunting_) {
        hunting_ = true;
        engine::Log::info(gameObject().path() + " is hunting");
    }
    // Down (or up) to its height first, then across: it comes at the player level with him,
    // not diving at him from where it waited.
    engine::Transform& t = transform();
    const engine::Vector3 here = t.position();
    const engine::Vector3 aim = goal->transform().position() + engine::Vector3{0, height, 0};
    const float stride = speed * world().clock().deltaTime;
    const float dy = aim.y - here.y;
    engine::Vector3 across{aim.x - here.x, 0, aim.z - here.z};
    const float flat = across.magnitude();
    engine::Vector3 next = here;
    // Height and ground distance are each capped at one stride per frame. With a stride of 0.28, a
    // dy of -3 moves it down 0.28, while a dy of 0.1 is taken whole, so it never overshoots.
    next.y += std::fmax(-stride, std::fmin(stride, dy));
    // Scales the offset to at most one stride: 10 m away with a stride of 0.28 gives a factor of
    // 0.028, and within one stride the factor is 1 and it arrives exactly. The guard avoids
    // dividing by zero right above the target.
    if (flat > 0.01f) next = next + across * (std::fmin(flat, stride) / flat);
    t.setPosition(next);
    // Yaw is measured from +z towards +x, so a target straight along +x gives 90 degrees. Closer
    // than half a metre the direction would jump about, so the old heading stays.
    if (flat > 0.5f) t.setEulerAngles({0, std::atan2(across.x, across.z) * 57.2957795f, 0});
}

bool EnemyHelicopter::stepIsOver() const {
    // Before the hunt the current mission is normally an earlier one than step. Without this test
    // a helicopter waiting for a later step would take that mismatch for the end and leave at
    // once.
    if (!hunting_) return false;
    const LevelsScript* script = LevelsScript::Instance();
    if (script == nullptr) return false;
    const int k = script->currentMission;
    if (k < 0 || static_cast<size_t>(k) >= script->missionsDetail.size()) return true;  // the level is done
    // With no step set, this is false, and only running past the mission list ends the hunt: with
    // 4 missions, an index of 4.
    return step && script->missionsDetail[static_cast<size_t>(k)].mission.get() != step.get();
}

void EnemyHelicopter::leave() {
    leaving_ = true;
    if (StopCar* s = stopper.get()) {
        engine::setActive(s->flush, false);
        s->flush = nullptr;  // its repeating burst shows nothing from now on
    }
    transform().setEulerAngles(
        {0, transform().eulerAngles().y + 180.0f, 0});  // level, its back to the player
    engine::Log::info(gameObject().path() + " flies off");
    invoke(&EnemyHelicopter::gone, kLeaveTime);
}

// The distance is measured in three dimensions, so the pilot has to climb: hovering at the default
// height of 14 m is beyond the 12 m reach. From 9 m below and 7 m to the side it is about 11.4 m,
// which counts.
bool EnemyHelicopter::caughtByHelicopter() const {
    const StopCar* s = stopper.get();
    if (s == nullptr) return false;
    if (const engine::GameObject* st = step.get(); st != nullptr && !st->activeInHierarchy()) return false;
    const engine::GameObject* goal = s->target.get();
    // Only a police helicopter can: a car or bike under it never comes within reach.
    if (goal == nullptr || goal->getComponentInChildren<HeliMovement>() == nullptr) return false;
    return engine::Vector3::distance(transform().position(), goal->transform().position()) < catchDistance;
}

// From the next frame on, forcedDown_ sends onUpdate straight to descend, so neither the hunt nor
// the end of the step can move it any more.
void EnemyHelicopter::forceDown() {
    forcedDown_ = true;
    if (StopCar* s = stopper.get()) {
        engine::setActive(s->flush, false);
        s->flush = nullptr;  // no more bursts: its crew gives up
        s->setEnabled(false);
    }
    // Level, facing where it was, before it sinks.
    transform().setEulerAngles({0, transform().eulerAngles().y, 0});
    if (auto* bar = gameObject().getComponentInChildren<EnemyHealthCanves>(true))
        bar->gameObject().setActive(false);
    engine::Log::info(gameObject().path() + " forced down");
    if (LevelManager* lm = LevelManager::Instance()) {
        lm->PlayEnemyKilledVoiceOver();
        lm->ShowBadgeOnEnemyKill();
    }
}

// Sinks straight down and looks for the ground anew each frame. With no hit within 200 m, ground
// stays 0 and it settles at world height 0.
void EnemyHelicopter::descend() {
    engine::Transform& t = transform();
    const engine::Vector3 here = t.position();
    // The ground under its skids: the nearest solid thing that is not itself.
    float ground = 0.0f;
    const auto hits = world().service<engine::PhysicsWorld>().raycastAll(
        here + engine::Vector3{0, 0.1f, 0}, engine::Vector3::down(), 200.0f, engine::kDefaultRaycastLayers,
        engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : hits) {
        if (hit.collider == nullptr || hit.collider->transform().isChildOf(t)) continue;
        ground = hit.point.y;
        break;
    }
    const float stride = kDescentSpeed * world().clock().deltaTime;
    // Snaps to the ground when the rest is no more than one stride. At 0.02 s a frame the stride
    // is 0.1 m, so from 0.08 m up it lands now instead of sinking through.
    if (here.y - ground <= stride) {
        t.setPosition({here.x, ground, here.z});
        land();
        return;
    }
    t.setPosition({here.x, here.y - stride, here.z});
}

void EnemyHelicopter::land() {
    // Ends all further movement; the wreck stays in the scene, unlike one that flew off and is
    // switched off by gone.
    landed_ = true;
    if (auto* spin = gameObject().getComponent<engine::ModelSpin>()) spin->setEnabled(false);
    if (engine::AudioSource* loop = engineSound.get()) loop->stop();
    if (engine::AudioSource* source = landingSound.get(); source != nullptr && source->clip())
        source->playOneShot(source->clip());
    engine::setActive(smoke, true);
    if (auto* marker = gameObject().getComponent<engine::MinimapItem>()) marker->destroyItem(true);
    engine::Log::info(gameObject().path() + " landed");
}

void EnemyHelicopter::gone() {
    gameObject().setActive(false);
}

}  // namespace patrol
