#include "vehicles/vehicle_drive_input.hpp"

#include "platform/input/input.hpp"
#include "platform/packages/boat/boat_propeller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"

namespace patrol {

namespace {
// Whatever the vehicle is driven with: a car's pedals and wheel, or a boat's throttle and helm.
void setAxes(engine::GameObject* o, float steer, float throttle) {
    if (o == nullptr) return;
    if (auto* car = o->getComponent<engine::carphysics::CarController>()) car->setAxes(steer, throttle);
    if (auto* boat = o->getComponent<engine::boat::BoatPropeller>()) boat->setAxes(steer, throttle);
}
}  // namespace

void VehicleDriveInput::onUpdate() {
    engine::GameObject* rig = playerRig.get();
    engine::Transform* seat = rig ? rig->transform().parent() : nullptr;
    engine::GameObject* car = seat ? &seat->gameObject() : nullptr;
    if (car != driven_.get()) {
        setAxes(driven_.get(), 0.0f, 0.0f);
        driven_ = car;
    }
    const engine::Input& input = engine::Input::current();
    setAxes(car, input.getAxis("Horizontal"), input.getAxis("Vertical"));
}

void VehicleDriveInput::onDisable() {
    // Leaving the vehicle lets go of the pedals (or the throttle).
    setAxes(driven_.get(), 0.0f, 0.0f);
    driven_.reset();
}

}  // namespace patrol
