#include "combat/explosion_force.hpp"

#include "combat/messages.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/enemyai/noise_board.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

void explosionForce::onStart() {
    transform().setRotation(engine::Quaternion::euler(myrotation));
    world().destroy(gameObject(), waitTime);
    const engine::Vector3 at = transform().position();
    engine::enemyai::NoiseBoard::report(world(), at, engine::enemyai::NoiseBoard::kExplosionReach);
    auto& physics = world().service<engine::PhysicsWorld>();
    physics.syncTransforms();  // bodies moved by code this frame are where they are drawn
    std::vector<engine::Ref<engine::Collider>> inReach;
    for (engine::Collider* c :
         physics.overlapSphere(at, radius, engine::kAllLayers, engine::QueryTriggerInteraction::Ignore)) {
        inReach.emplace_back(c);
    }
    // A receiver may hide or destroy what it belongs to; each collider is reached by its Ref.
    for (const auto& ref : inReach) {
        engine::Collider* c = ref.get();
        if (c == nullptr) continue;
        ++reached_;
        if (engine::Rigidbody* body = c->attachedRigidbody())
            body->addExplosionForce(power, at, radius, 3.0f);
        c->sendMessageUpwards(kDamage, damage);
        if (engine::Collider* still = ref.get())
            still->sendMessageUpwards(kHasPlayerFiredGrenade, isPlayerFired);
    }
}

}  // namespace patrol
