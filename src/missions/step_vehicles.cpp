#include "missions/step_vehicles.hpp"

#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

void StepVehicles::StartVehicles() {
    // The pages of a step close more than once (the player, then the intro's timer), and a car
    // stopped since (a rival at the finish) must not set off again.
    if (started) return;
    started = true;
    for (const auto& ref : vehicles) {
        engine::GameObject* car = ref.get();
        if (car == nullptr) continue;
        car->setActive(true);
        if (auto* driver = car->getComponent<engine::carphysics::CarAIController>()) driver->setEnabled(true);
        if (auto* controller = car->getComponent<engine::carphysics::CarController>())
            controller->setEnabled(true);
        if (auto* body = car->getComponent<engine::Rigidbody>()) body->setKinematic(false);
    }
}

}  // namespace patrol
