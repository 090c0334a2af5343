#include "combat/health_pickup.hpp"

#include "combat/playercontroller.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"

namespace patrol {

void HealthPickup::onTriggerEnter(engine::Collider& other) {
    if (taken_ || !other.gameObject().compareTag("Player")) return;
    playercontroller* who = other.gameObject().getComponentInParent<playercontroller>();
    if (who == nullptr) who = player.get();
    if (who == nullptr) return;
    taken_ = true;
    who->AddHealth(amount);
    if (engine::AudioSource* a = audio.get()) a->play();
    world().destroy(gameObject());
}

}  // namespace patrol
