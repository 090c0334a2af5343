/*
 * Passes the player's arrival in the trigger volume on to the endless-mode controller, dropping
 * sensors and colliders with other tags.
 */
#include "missions/random_mission.hpp"

#include "missions/endless_mode.hpp"
#include "missions/player_tags.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"

namespace patrol {

void RandomMission::onTriggerEnter(engine::Collider& other) {
    // A sensor the player carries (the vehicle-reach sphere) is not the player arriving.
    if (other.isTrigger()) return;
    const engine::GameObject& who = other.gameObject();
    // Logged ahead of the tag check, so entries by anything else that is solid show up in the log
    // too.
    engine::Log::info("triggered: " + who.tag());
    if (!who.compareTag(kOnFootTag) && !who.compareTag(kVehicleTag)) return;
    once = true;
    if (EndlessMode* endless = EndlessMode::instance()) {
        endless->SetMission();
    } else {
        engine::Log::error("RandomMission at " + gameObject().path() + ": no endless-mode controller");
    }
}

}  // namespace patrol
