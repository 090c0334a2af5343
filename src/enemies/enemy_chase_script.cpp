/*
 * Checks two things each frame until the chase begins: whether the probe line between two points
 * is blocked, and whether the vehicle is near. The vehicle is looked up once at start, so one that
 * becomes current later is not noticed.
 */
#include "enemies/enemy_chase_script.hpp"

#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"

namespace patrol {

void EnemyChaseScript::onStart() {
    if (LevelManager* lm = LevelManager::Instance()) {
        if (engine::GameObject* bike = lm->CurrentBike.get()) player = &bike->transform();
    }
}

void EnemyChaseScript::onUpdate() {
    if (isChased_) return;
    const engine::Transform* a = start.get();
    const engine::Transform* b = end.get();
    if (a != nullptr && b != nullptr &&
        world().service<engine::PhysicsWorld>().linecast(a->position(), b->position())) {
        // A quarter turn for every frame in which the line is blocked.
        transform().rotate({0, 90, 0}, engine::Space::Self);
    }
    const engine::Transform* p = player.get();
    if (p == nullptr || engine::Vector3::distance(transform().position(), p->position()) >= kChaseDistance)
        return;
    // Ends both the probing and the distance check from the next frame on.
    isChased_ = true;
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setBool("Chase", true);
}

}  // namespace patrol
