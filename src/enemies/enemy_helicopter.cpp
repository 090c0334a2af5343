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
    engine::Transform& t = transform();
    const engine::Vector3 here = t.position();
    const engine::Vector3 aim = goal->transform().position() + engine::Vector3{0, height, 0};
    const engine::Vector3 way = aim - here;
    const float left = way.magnitude();
    if (left < 0.01f) return;
    const float stride = std::fmin(left, speed * world().clock().deltaTime);
    t.setPosition(here + way * (stride / left));
    if (std::fabs(way.x) + std::fabs(way.z) > 0.5f)
        t.setEulerAngles({0, std::atan2(way.x, way.z) * 57.2957795f, 0});
}

}  // namespace patrol
