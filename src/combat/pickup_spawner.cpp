/*
 * Creates one pickup from a list of factories, at the body if one is set, else at this object. It
 * returns null when nothing can be made.
 */
#include "combat/pickup_spawner.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"

namespace patrol {

engine::GameObject* PickupSpawner::SpawnPickup() {
    const int count = static_cast<int>(pickups.size());
    if (count == 0) return nullptr;
    if (pickupIndex < 0) {
        engine::Log::warning("PickupSpawner " + gameObject().path() +
                             ": negative pickupIndex, nothing dropped");
        return nullptr;
    }
    // The draw is stored: with 3 pickups and index 5, a non-random spawner draws once and then
    // repeats that pickup.
    if (isRandom || pickupIndex >= count) pickupIndex = engine::Random::range(0, count);
    const engine::weaponkit::ObjectFactory& make = pickups[static_cast<size_t>(pickupIndex)];
    if (!make) return nullptr;
    const engine::Transform& at = body ? *body : transform();
    return &make(world(), at.position(), at.rotation());
}

}  // namespace patrol
