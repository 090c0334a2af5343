#include "combat/health_pickup.hpp"

#include <algorithm>
#include <cmath>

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
    // A player at full health leaves it for later; otherwise it heals up to full, no further.
    const int room = static_cast<int>(std::floor(kFullHealth - who->hitpoints));
    if (room <= 0) return;
    taken_ = true;
    who->AddHealth(std::min(amount, room));
    if (engine::AudioSource* a = audio.get()) a->play();
    world().destroy(gameObject());
}

}  // namespace patrol
