/*
 * Reacts to the first contact with anything that has a CarController on it or above it, so a hit
 * from a car's child collider counts too.
 */
#include "vehicles/collision_script.hpp"

#include "platform/animation/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

void CollisionScript::onCollisionEnter(const engine::Collision& collision) {
    if (once_ || collision.collider == nullptr) return;
    if (collision.collider->gameObject().getComponentInParent<engine::carphysics::CarController>() == nullptr)
        return;
    once_ = true;
    // The push follows the person's own facing, straight backwards, whichever side the car came
    // from.
    if (auto* body = gameObject().getComponent<engine::Rigidbody>())
        body->addForce(-transform().forward() * kKnockForce);
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setTrigger(kDeathTrigger);
}

}  // namespace patrol
