/*
 * Turns a touch by the player's capsule into a power-up for its carrier, leaves the sparkles and
 * removes the pickup.
 */
#include "combat/power_up_pickup.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/character_controller.hpp"

namespace patrol {

void PowerUpPickup::onTriggerEnter(engine::Collider& other) {
    if (taken_ || dynamic_cast<engine::CharacterController*>(&other) == nullptr ||
        !other.gameObject().compareTag("Player"))
        return;
    PowerUps* powers = other.gameObject().getComponentInParent<PowerUps>();
    if (powers == nullptr) return;
    // Set before giving, so a further contact cannot give the power-up twice.
    taken_ = true;
    powers->give(kind);
    if (burst) burst(world(), transform().position(), transform().rotation());
    world().destroy(gameObject());
}

}  // namespace patrol
