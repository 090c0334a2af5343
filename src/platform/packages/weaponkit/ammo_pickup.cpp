/*
 * Spends an ammunition box once: tag check, ammo broadcast, sound, removal.
 */
#include "platform/packages/weaponkit/ammo_pickup.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/weaponkit/weapon_messages.hpp"
#include "platform/physics/collider.hpp"

namespace engine::weaponkit {

void AmmoPickup::onTriggerEnter(Collider& other) {
    if (collected_ || !other.gameObject().compareTag(collectorTag)) return;
    // Set before the broadcast, so another trigger entry before the box is gone hands out no
    // second `amount`.
    collected_ = true;
    other.transform().root().broadcastMessage(kPickAmmo, amount);
    if (AudioSource* a = audio.get()) a->play();
    world().destroy(gameObject());
}

}  // namespace engine::weaponkit
