/*
 * Finds the driven car each frame from the rig's parent and feeds it the axes. The car is
 * remembered in `driven_`, so that a change of seat or a disable can zero the one left behind.
 */
#include "vehicles/vehicle_drive_input.hpp"

#include "platform/input/input.hpp"
#include "platform/packages/carphysics/car_controller.hpp"

namespace patrol {

namespace {
// Accepts null and objects without a controller, so callers need just one check.
engine::carphysics::CarController* carOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::carphysics::CarController>() : nullptr;
}
}  // namespace

void VehicleDriveInput::onUpdate() {
    engine::GameObject* rig = playerRig.get();
    engine::Transform* seat = rig ? rig->transform().parent() : nullptr;
    engine::GameObject* car = seat ? &seat->gameObject() : nullptr;
    if (car != driven_.get()) {
        // Without this the old car would keep its last throttle and steering.
        if (auto* previous = carOf(driven_.get())) previous->setAxes(0.0f, 0.0f);
        driven_ = car;
    }
    if (auto* controller = carOf(car)) {
        const engine::Input& input = engine::Input::current();
        controller->setAxes(input.getAxis("Horizontal"), input.getAxis("Vertical"));
    }
}

void VehicleDriveInput::onDisable() {
    // Leaving the car lets go of the pedals.
    if (auto* controller = carOf(driven_.get())) controller->setAxes(0.0f, 0.0f);
    // Forgetting the car makes the next enabled frame treat it as newly entered.
    driven_.reset();
}

}  // namespace patrol
