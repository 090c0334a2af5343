/*
 * Passes the city car whose collider enters the trigger to the LevelManager and toggles the button
 * to match.
 */
#include "vehicles/bike_enter.hpp"

#include "missions/level_manager.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

void BikeEnter::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(kCityCarTag)) return;
    LevelManager* lm = LevelManager::Instance();
    if (lm == nullptr) return;
    // The tagged collider may sit on a child, so the Rigidbody is searched up the parents; without
    // one, currentItsCar is left empty but the button still appears.
    engine::Rigidbody* body = other.gameObject().getComponentInParent<engine::Rigidbody>();
    lm->currentItsCar =
        body ? engine::Ref<engine::Transform>(&body->transform()) : engine::Ref<engine::Transform>();
    lm->isRccCar = other.gameObject().getComponentInParent<engine::carphysics::CarController>() != nullptr;
    if (engine::GameObject* button = BikeEnterBtn.get()) button->setActive(true);
}

void BikeEnter::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag(kCityCarTag)) return;
    if (LevelManager* lm = LevelManager::Instance()) {
        lm->isRccCar = false;
        lm->currentItsCar.reset();
    }
    // Runs even without a LevelManager, so the button cannot stay visible after leaving.
    if (engine::GameObject* button = BikeEnterBtn.get()) button->setActive(false);
}

}  // namespace patrol
