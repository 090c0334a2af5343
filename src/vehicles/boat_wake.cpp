/*
 * Shows or hides the foam object by the boat's horizontal speed, checked once at start and then on
 * every update.
 */
#include "vehicles/boat_wake.hpp"

#include "platform/physics/rigidbody.hpp"

namespace patrol {

void BoatWake::onStart() {
    body_ = gameObject().getComponent<engine::Rigidbody>();
    onUpdate();
}

void BoatWake::onUpdate() {
    engine::GameObject* foam = wake.get();
    const engine::Rigidbody* body = body_.get();
    if (foam == nullptr) return;
    // A missing or kinematic body counts as standing still, so foam that is showing goes.
    engine::Vector3 v = body != nullptr && !body->isKinematic() ? body->velocity() : engine::Vector3{};
    v.y = 0.0f;
    const float speed = v.magnitude();
    if (!foam->activeSelf() && speed > showAbove) foam->setActive(true);
    if (foam->activeSelf() && speed < hideBelow) foam->setActive(false);
}

}  // namespace patrol
