/*
 * Each frame builds a level walking step from the axes, adds the fall built up so far and moves
 * the capsule once with the sum.
 */
#include "vehicles/on_foot_mover.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/character_controller.hpp"

namespace patrol {

void OnFootMover::onUpdate() {
    auto* capsule = gameObject().getComponent<engine::CharacterController>();
    if (capsule == nullptr) return;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) return;
    const engine::Input& input = engine::Input::current();
    engine::Vector3 walk =
        transform().forward() * input.getAxis("Vertical") + transform().right() * input.getAxis("Horizontal");
    // Drops the vertical part, so a tilted facing cannot lift the character.
    walk.y = 0.0f;
    // Both axes at full would give length 1.41; shorter input is kept, so a half-pressed stick
    // walks slowly.
    if (walk.sqrMagnitude() > 1.0f) walk = walk.normalized();
    // On the ground the speed is held at 1, not 0, to keep pressing the capsule down.
    fallSpeed_ = capsule->isGrounded() ? 1.0f : fallSpeed_ + gravity * dt;
    capsule->move(walk * (walkSpeed * dt) + engine::Vector3{0, -fallSpeed_ * dt, 0});
}

}  // namespace patrol
