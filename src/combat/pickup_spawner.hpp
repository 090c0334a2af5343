#pragma once
// On a soldier: when the soldier is killed, drops one pickup of its list where its body lies.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/packages/weaponkit/object_factory.hpp"

namespace patrol {

class PickupSpawner final : public engine::Behaviour {
public:
    /// Choose a random entry on each drop.
    bool isRandom = true;
    /// The entry dropped when not random (a value at or past the end picks a random one).
    int pickupIndex = 0;
    std::vector<engine::weaponkit::ObjectFactory> pickups;
    /// The soldier's body, where the drop lands (this object when unset).
    engine::Ref<engine::Transform> body;

    /// Drops one pickup; returns it, or null when the list is empty or the index is negative.
    engine::GameObject* SpawnPickup();
};

}  // namespace patrol
