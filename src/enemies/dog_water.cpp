/*
 * Kills a living dog when one of its solid colliders enters the water, giving DogInWater as the
 * reason; a dog already dead is passed over, so its other colliders add no second log line.
 */
#include "enemies/dog_water.hpp"

#include "enemies/deer_controllers.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"

namespace patrol {

void DogWater::onTriggerEnter(engine::Collider& other) {
    if (other.isTrigger()) return;  // the jaw's reach is not the dog
    auto* dog = other.gameObject().getComponentInParent<DeerControllers>();
    if (dog == nullptr || dog->isDead()) return;
    engine::Log::info("DogWater: " + dog->gameObject().name() + " fell into the sea");
    dog->Die(LossReason::DogInWater);
}

}  // namespace patrol
