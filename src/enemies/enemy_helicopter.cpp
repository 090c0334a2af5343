#include "enemies/enemy_helicopter.hpp"

#include <cmath>

#include "enemies/helicopter_health_script.hpp"
#include "enemies/stop_car.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace patrol {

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
    if (!leaving_ && stepIsOver()) leave();
    if (leaving_) {
        // Up and away the way it faces.
        engine::Transform& t = transform();
        const float stride = speed * world().clock().deltaTime;
        t.setPosition(t.position() + engine::Vector3{t.forward().x, 0.6f, t.forward().z} * stride);
        return;
    }
    StopCar* s = stopper.get();
    if (s == nullptr || s->isStopped()) return;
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
    next.y += std::fmax(-stride, std::fmin(stride, dy));
    if (flat > 0.01f) next = next + across * (std::fmin(flat, stride) / flat);
    t.setPosition(next);
    if (flat > 0.5f) t.setEulerAngles({0, std::atan2(across.x, across.z) * 57.2957795f, 0});
}

bool EnemyHelicopter::stepIsOver() const {
    if (!hunting_) return false;
    const LevelsScript* script = LevelsScript::Instance();
    if (script == nullptr) return false;
    const int k = script->currentMission;
    if (k < 0 || static_cast<size_t>(k) >= script->missionsDetail.size()) return true;  // the level is done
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

void EnemyHelicopter::gone() {
    gameObject().setActive(false);
}

}  // namespace patrol
