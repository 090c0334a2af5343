/*
 * Runs the base flight model's steps in a fixed order, physics apart from per-frame work.
 */
#include "vehicles/drone_movement.hpp"

namespace patrol {

void DroneMovement::onCreate() {
    setUpPhysics();
}

void DroneMovement::onFixedUpdate() {
    readVelocity();
    clampSpeedValues();
    applyInputSettings();
    // The three calls above still run under the override; the movement calls below do not.
    if (flightRecorderOverride) return;
    movementUpDown();
    movementLeftRight();
    rotation();
    movementForward();
    basicHoverAndRotation();
}

void DroneMovement::onUpdate() {
    trickRotationLoop();
    animations();
    sound();
    cameraRelativeInput();
}

}  // namespace patrol
