#pragma once
// One named setting of a camera rig: tilt limits, pivot position, camera distance, field of view
// and the tick the rig runs in.
#include <string>

#include "platform/math/vector3.hpp"

namespace patrol {

/// In which tick a camera rig runs.
enum class UpdateType { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

struct CameraState {
    /// The name ChangeState looks up.
    std::string id;
    /// The tilt is clamped to at least -minAngle.
    float minAngle = 0.0f;
    /// The tilt is clamped to at most maxAngle.
    float maxAngle = 0.0f;
    bool useDefualtPosition = false;
    /// Local position the pivot moves to.
    engine::Vector3 pivotPosition;
    bool useDefualtCameraZ = false;
    /// Local z of the camera holder under the pivot (negative: behind).
    float cameraZ = 0.0f;
    bool useDefualtFov = false;
    float cameraFov = 0.0f;
    UpdateType updateType = UpdateType::Update;
};

}  // namespace patrol
