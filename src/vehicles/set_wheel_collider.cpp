/*
 * At start overwrites the suspension distance of each wheel collider found on the object and below
 * it with one shared constant.
 */
#include "vehicles/set_wheel_collider.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace patrol {

void setWheelCollider::onStart() {
    for (engine::WheelCollider* wheel : gameObject().getComponentsInChildren<engine::WheelCollider>(true))
        wheel->suspensionDistance = kSuspensionTravel;
}

}  // namespace patrol
