/*
 * Holds the drones found in the world and an index to the picked one, from which the camera's pose
 * and the right to read the sticks both follow. dronePickInitialization() has to run first; until
 * then current() is null and followCamera() leaves the camera where it is. Whatever moves the
 * index calls handOver() afterwards, so that the `controlled` flags match it.
 */
#include "platform/packages/drone/drone_camera_base.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/packages/drone/drone_physics.hpp"

namespace engine::drone {

// Null for an empty list and also when the picked drone is gone, so callers must check.
DronePhysics* DroneCameraBase::current() const {
    return picked_ < drones_.size() ? drones_[picked_].get() : nullptr;
}

void DroneCameraBase::dronePickInitialization() {
    drones_.clear();
    for (DronePhysics* d : world().findObjectsOfType<DronePhysics>()) drones_.emplace_back(d);
    picked_ = 0;
    handOver();
}

void DroneCameraBase::handOver() {
    for (std::size_t i = 0; i < drones_.size(); ++i) {
        if (DronePhysics* d = drones_[i].get()) d->controlled = i == picked_;
    }
}

void DroneCameraBase::followCamera() {
    const DronePhysics* d = current();
    if (d == nullptr) return;
    const Transform& drone = d->transform();
    // Yaw alone, so the drone's lean and its loops don't swing the camera.
    const Quaternion heading = Quaternion::euler(0, drone.eulerAngles().y, 0);
    Transform& cam = transform();
    if (firstPerson) {
        cam.setPositionAndRotation(drone.position() + heading * Vector3{0, 0.1f, 0.3f}, heading);
        return;
    }
    const Vector3 wanted = drone.position() + heading * Vector3{0, height, -distance};
    // The share of the remaining way covered in this step: 6 * 0.02 = 0.12 at a 0.02 s step. The
    // cap at 1 prevents overshooting.
    const float t = std::min(1.0f, followDamping * world().clock().fixedDeltaTime);
    cam.setPosition(cam.position() + (wanted - cam.position()) * t);
    cam.lookAt(drone.position());
}

void DroneCameraBase::zoom() {
    const float scroll = world().service<Input>().getAxis(zoomAxis);
    // Scrolling up brings the camera closer. std::clamp needs minDistance <= maxDistance.
    distance = std::clamp(distance - scroll * zoomSpeed, minDistance, maxDistance);
}

void DroneCameraBase::pickDroneToControl() {
    if (drones_.empty() || !world().service<Input>().getButtonDown(switchButton)) return;
    // One round at most, so the search ends even if every drone is gone; the last try comes back
    // to the current one.
    for (std::size_t tries = 0; tries < drones_.size(); ++tries) {
        picked_ = (picked_ + 1) % drones_.size();
        if (drones_[picked_]) break;  // skip drones that are gone
    }
    handOver();
}

}  // namespace engine::drone
