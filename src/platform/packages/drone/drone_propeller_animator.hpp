#pragma once
// The drone-controller package's propellers: they idle at one rate and spin up to another while
// the drone is steered, neighbours turning opposite ways, the ones on the side the drone leans to
// a little slower (the spin difference); above a speed the wing-tip vortices show.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

namespace engine::drone {

class DronePhysics;

class DronePropellerAnimator : public Behaviour {
public:
    /// How much slower the propellers on the leaning side turn (1: 30 % at full lean).
    float spinDifference = 0.5f;
    /// Speed (m/s) from which the vortices show.
    float vortexSpeed = 10.0f;
    float idleRotationSpeed = 600.0f;     ///< degrees per second
    float movingRotationSpeed = 1200.0f;  ///< degrees per second
    float currentRotationSpeed = 600.0f;  ///< degrees per second, follows the two above
    /// The propellers, front left, front right, back right, back left.
    std::vector<Ref<Transform>> propellers;
    /// Shown above `vortexSpeed`.
    std::vector<Ref<GameObject>> vortices;

    /// The angle each propeller has turned, degrees.
    const std::vector<float>& angles() const { return angles_; }

    /// Finds the flight model on the drone; call when created.
    void setUpPropellers();
    /// How hard the sticks are pushed, from the flight model.
    void readRotationInputs();
    /// Spins each propeller for this frame.
    void applyRotationDifferentials();

private:
    Ref<DronePhysics> physics_;
    float steer_ = 0.0f;
    float lean_ = 0.0f;
    std::vector<float> angles_;
};

}  // namespace engine::drone
