/*
 * Passes trigger entry and exit on to the AI driver found by searching upwards from the collider's
 * object; colliders without such a driver are ignored.
 */
#include "platform/packages/carphysics/brake_zone.hpp"

#include "platform/core/game_object.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/physics/collider.hpp"

namespace engine::carphysics {

void BrakeZone::onTriggerEnter(Collider& other) {
    if (auto* ai = other.gameObject().getComponentInParent<CarAIController>()) ai->enterZone(*this);
}

void BrakeZone::onTriggerExit(Collider& other) {
    if (auto* ai = other.gameObject().getComponentInParent<CarAIController>()) ai->leaveZone(*this);
}

}  // namespace engine::carphysics
