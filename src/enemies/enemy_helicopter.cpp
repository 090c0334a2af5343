#include "enemies/enemy_helicopter.hpp"

#include <cmath>

#include "enemies/helicopter_health_script.hpp"
#include "enemies/stop_car.hpp"
#include "missions/level_manager.hpp"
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

}  // namespace patrol
