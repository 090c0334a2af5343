#pragma once
// The car-physics package's vehicle camera: follows the car in playerCar from behind and above,
// turning and rising with damping, and looks at it. Runs in the late tick, after the car moved.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine::carphysics {

class CarCamera final : public Behaviour {
public:
    /// The followed car.
    Ref<Transform> playerCar;
    float distance = 6.0f;
    float height = 2.5f;
    float lookHeight = 1.0f;
    float rotationDamping = 3.0f;
    float heightDamping = 2.0f;

    /// Follows `car` from the next late tick, placed behind it at once.
    void setTarget(Transform& car);

    void onLateUpdate() override;

private:
    Ref<Transform> last_;  // the car followed last frame: a new one is joined without damping
    float yaw_ = 0.0f;
    float y_ = 0.0f;
};

}  // namespace engine::carphysics
