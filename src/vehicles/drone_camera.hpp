#pragma once
#include "platform/packages/drone/drone_camera_base.hpp"

namespace patrol {

/// The camera that follows the drone being flown.
class DroneCamera final : public engine::drone::DroneCameraBase {
public:
    void onCreate() override;
    void onFixedUpdate() override;
    void onUpdate() override;
};

}  // namespace patrol
