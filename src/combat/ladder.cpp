#include "combat/ladder.hpp"

#include "combat/playercontroller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/character_controller.hpp"

namespace patrol {

namespace {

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
}

void Ladder::onTriggerExit(engine::Collider& other) {
    if (playercontroller* pc = climberOf(other)) pc->climbladder = false;
}

}  // namespace patrol
