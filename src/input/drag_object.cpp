/*
 * Drags a body with the pointer in two halves: onUpdate reads the button and picks the body, and
 * onFixedUpdate applies the pull in step with the physics. They share the body, the dragging flag
 * and the grabbed point. The camera must sit on the same object, or both do nothing.
 */
#include "input/drag_object.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace patrol {

void DragObject::onStart() {
    camera_ = gameObject().getComponent<engine::Camera>();
}

void DragObject::onUpdate() {
    engine::Camera* camera = camera_.get();
    if (camera == nullptr) return;
    const engine::Input& input = world().service<engine::Input>();
    const engine::Vector2 pointer = input.mousePosition();
    mouseRay = camera->screenPointToRay({pointer.x, pointer.y, 0});
    if (input.getMouseButtonDown(kDragButton)) {
        engine::RaycastHit hit;
        // Trigger volumes are not things to take hold of: the player's own pickup sphere round
        // the camera would catch every press.
        if (world().service<engine::PhysicsWorld>().raycast(mouseRay.origin, mouseRay.direction, &hit, kReach,
                                                            engine::kDefaultRaycastLayers,
                                                            engine::QueryTriggerInteraction::Ignore) &&
            hit.collider != nullptr) {
            // The body must sit on the object that was hit; a parent's body does not count.
            if (auto* body = hit.collider->gameObject().getComponent<engine::Rigidbody>()) {
                body_ = body;
                dragging_ = true;
                // Kept in the body's own space, so the grip stays on the same spot as the body
                // moves and turns.
                localHitPoint = body->transform().inverseTransformPoint(hit.point);
            } else {
                // Pressing on something without a body drops the earlier one.
                dragging_ = false;
                body_ = {};
            }
        }
    }
    // Only the flag is cleared, so draggedBody() still returns the last body after release.
    if (input.getMouseButtonUp(kDragButton)) dragging_ = false;
}

void DragObject::onFixedUpdate() {
    engine::Rigidbody* body = body_.get();
    engine::Camera* camera = camera_.get();
    if (!dragging_ || body == nullptr || camera == nullptr) return;
    const engine::Vector2 pointer = world().service<engine::Input>().mousePosition();
    globalHitPoint = body->transform().transformPoint(localHitPoint);
    rbScreenPos = camera->worldToScreenPoint(globalHitPoint);
    const float dx = pointer.x - rbScreenPos.x;
    const float dy = pointer.y - rbScreenPos.y;
    distance = std::sqrt(dx * dx + dy * dy);
    // The pull grows with the pixel gap: 50 pixels on a mass of 2 gives 50 * 2 * 0.1 = 10.
    forceMagnitude = distance * body->mass() * kForcePerPixel;
    direction = (engine::Vector3{pointer.x, pointer.y, 0.0f} - rbScreenPos).normalized();
    force = direction * forceMagnitude;
    forceXZ = force.x + force.z;
    const engine::Vector3 right = camera->transform().right();
    resultantForce = engine::Vector3{forceXZ * right.x, force.y, forceXZ * right.z};
    // Pull and limit both scale with mass, so light and heavy bodies respond alike; a mass of 2 is
    // capped at 200.
    const float limit = body->mass() * kMaxForce;
    if (resultantForce.magnitude() > limit) resultantForce = resultantForce.normalized() * limit;
    // Applied at the grabbed point, not the centre of mass, so an off-centre grip can also turn
    // the body.
    body->addForceAtPosition(resultantForce, globalHitPoint);
}

}  // namespace patrol
