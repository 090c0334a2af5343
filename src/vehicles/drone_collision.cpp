/*
 * Switches the button by contact with colliders tagged as ground: on while contact lasts, off when
 * it ends.
 */
#include "vehicles/drone_collision.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"

namespace patrol {

namespace {
bool isGround(const engine::Collision& c) {
    return c.collider != nullptr && c.collider->gameObject().tag() == DroneCollision::kGroundTag;
}
}  // namespace

// Repeats throughout the contact, so a button hidden elsewhere returns while the drone still
// rests.
void DroneCollision::onCollisionStay(const engine::Collision& collision) {
    if (ConvertToRccCarBtn && isGround(collision)) engine::setActive(ConvertToRccCarBtn, true);
}

void DroneCollision::onCollisionExit(const engine::Collision& collision) {
    if (ConvertToRccCarBtn && isGround(collision)) engine::setActive(ConvertToRccCarBtn, false);
}

}  // namespace patrol
