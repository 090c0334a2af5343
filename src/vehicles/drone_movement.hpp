#pragma once
#include "platform/packages/drone/drone_physics.hpp"

namespace patrol {

/// Flies the drone: the package's flight model, run in the engine's ticks.
class DroneMovement final : public engine::drone::DronePhysics {
public:
    void onCreate() override;
    void onFixedUpdate() override;
    void onUpdate() override;
};

}  // namespace patrol
