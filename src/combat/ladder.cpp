#include "combat/ladder.hpp"

#include <algorithm>
#include "combat/playercontroller.hpp"

#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/character_controller.hpp"

namespace patrol {

namespace {

constexpr float kFacing = 0.5f;  // within 60 degrees of facing the ladder
constexpr float kPush = 0.1f;

/// The player character whose capsule this is (its other colliders, like sensors, do not climb).
playercontroller* climberOf(engine::Collider& other) {
    if (dynamic_cast<engine::CharacterController*>(&other) == nullptr) return nullptr;
    return other.gameObject().getComponentInParent<playercontroller>();
}

}  // namespace

void Ladder::onTriggerEnter(engine::Collider& other) {
    onTriggerStay(other);
}

void Ladder::onTriggerStay(engine::Collider& other) {
    playercontroller* pc = climberOf(other);
    if (pc == nullptr) return;
    pc->climbladder = true;
    pc->ladderforward = transform().forward() * -1.0f;
    pc->climbdirection = climbdirection;
    // The anchor follows the climber up and down the ladder's line, so it only holds it close.
    const engine::Vector3 line = transform().position() + transform().forward() * standOff;
    const engine::Vector3 at = pc->transform().position();
    const float along = engine::Vector3::dot(at - line, climbdirection);
    pc->ladderposition = line + climbdirection * along;
    // Pushing on towards the ladder from its foot steps onto it: off the ground, the climb
    // takes over (a jump does as well).
    auto* capsule = dynamic_cast<engine::CharacterController*>(&other);
    const bool facing = engine::Vector3::dot(pc->transform().forward(), pc->ladderforward) > kFacing;
    if (capsule->isGrounded() && facing && pc->canclimb &&
        engine::Input::current().getAxisRaw("Vertical") > kPush) {
        pc->moveDirection.y = std::max(pc->moveDirection.y, pc->climbspeed);
    }
}

void Ladder::onTriggerExit(engine::Collider& other) {
    if (playercontroller* pc = climberOf(other)) pc->climbladder = false;
}

}  // namespace patrol
