#pragma once
// The drone-controller package's camera: finds the drones of the scene, follows the one being
// flown from behind (third person) or from its nose (first person), zooms with the scroll axis,
// and switches to the next drone on its button.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace engine::drone {

class DronePhysics;

class DroneCameraBase : public Behaviour {
public:
    bool firstPerson = false;
    float distance = 6.0f;  ///< behind the drone, third person
    float height = 2.0f;
    float minDistance = 2.0f;
    float maxDistance = 20.0f;
    float zoomSpeed = 4.0f;
    float followDamping = 6.0f;
    std::string zoomAxis = "Mouse ScrollWheel";
    std::string switchButton = "SwitchDrone";

    /// The drone being flown, or null when the scene has none.
    DronePhysics* current() const;
    /// Every drone found when the camera was created.
    std::size_t droneCount() const { return drones_.size(); }

    /// Finds the drones of the scene and picks the first.
    void dronePickInitialization();
    /// Places the camera for this step.
    void followCamera();
    void zoom();
    /// Moves to the next drone when the switch button is pressed.
    void pickDroneToControl();

private:
    /// Lets the picked drone alone read the sticks.
    void handOver();
    std::vector<Ref<DronePhysics>> drones_;
    std::size_t picked_ = 0;
};

}  // namespace engine::drone
