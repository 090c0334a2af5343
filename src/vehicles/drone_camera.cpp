/*
 * Runs the base camera's following and zoom per physics step, its picking per frame.
 */
#include "vehicles/drone_camera.hpp"

namespace patrol {

void DroneCamera::onCreate() {
    dronePickInitialization();
}

void DroneCamera::onFixedUpdate() {
    followCamera();
    zoom();
}

void DroneCamera::onUpdate() {
    pickDroneToControl();
}

}  // namespace patrol
