#pragma once
// A fixed orbit: places its object on a sphere around a focus object and looks at it.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class Transform;
}

namespace patrol {

class CameraMovement final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> focusOn;
    float distance = 0.0f;
    /// Angle around the vertical, radians.
    float Xrot = 0.0f;
    /// Angle from straight up, radians.
    float Yrot = 0.0f;
    /// Carried by the scene data; the orbit does not use them.
    float speed = 0.0f;
    float sf = 0.01f;

    void onFixedUpdate() override;
};

}  // namespace patrol
