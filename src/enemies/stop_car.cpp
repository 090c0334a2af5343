/*
 * Waits for this object, not the vehicle, to come near the target, then stops the vehicle once
 * and, for a helicopter, starts the repeating gunfire.
 */
#include "enemies/stop_car.hpp"

#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

void StopCar::onUpdate() {
    const engine::GameObject* goal = target.get();
    if (isStop_ || goal == nullptr) return;
    if (engine::Vector3::distance(transform().position(), goal->transform().position()) >= Dis) return;
    // Set before the kind is checked, so with neither flag on it reports stopped but leaves the
    // vehicle alone.
    isStop_ = true;
    if (!IsCar && !isHelicopter) return;
    halt();
    if (!isHelicopter) return;
    if (engine::GameObject* vehicle = Player.get()) vehicle->transform().lookAt(goal->transform().position());
    Gunfire();
    // The call above shows the first burst at once; the repeats follow from 2 s later.
    repeat(&StopCar::Gunfire, kGunfirePeriod, kGunfirePeriod);
}

void StopCar::halt() {
    engine::GameObject* vehicle = Player.get();
    if (vehicle == nullptr) return;
    // A kinematic body no longer answers to forces, so leftover speed cannot carry the vehicle on.
    if (auto* body = vehicle->getComponentInChildren<engine::Rigidbody>(true)) body->setKinematic(true);
    if (auto* controller = vehicle->getComponentInChildren<engine::carphysics::CarController>(true))
        controller->setEnabled(false);
    if (auto* driver = vehicle->getComponentInChildren<engine::carphysics::CarAIController>(true))
        driver->setEnabled(false);
}

void StopCar::Gunfire() {
    engine::setActive(flush, true);
}

}  // namespace patrol
