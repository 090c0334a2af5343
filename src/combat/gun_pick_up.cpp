/*
 * Hands a weapon slot to the inventory when a collider tagged "Player" enters, then clears the map
 * marker and destroys itself.
 */
#include "combat/gun_pick_up.hpp"

#include "combat/weaponselector.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"

namespace patrol {

void GunPickUp::onStart() {
    // The player may be riding (its rig switched off) when the pickup appears: look there too.
    inventory_ = world().findObjectOfType<weaponselector>(true);
}

void GunPickUp::onTriggerEnter(engine::Collider& other) {
    // Retries the lookup in case no inventory existed at start.
    if (!inventory_) inventory_ = world().findObjectOfType<weaponselector>(true);
    if (taken_ || !inventory_ || !other.gameObject().compareTag("Player")) return;
    // The inventory above the entering collider takes precedence; the one found in the world is
    // the fallback.
    weaponselector* inventory = other.gameObject().getComponentInParent<weaponselector>();
    if (inventory == nullptr) inventory = inventory_.get();
    // Set before the hand-over, so a further trigger call cannot lend the gun twice.
    taken_ = true;
    inventory->selectPickedWeapons(index);
    if (engine::AudioSource* a = audio.get()) a->play();
    if (auto* marker = gameObject().getComponent<engine::MinimapItem>()) marker->removeItem();
    world().destroy(gameObject());
}

}  // namespace patrol
