#pragma once
// The car-physics package's vehicle camera: follows the car in playerCar from behind and above,
// turning and rising with damping, and looks at it. Runs in the late tick, after the car moved.
// With `obstacles` set it keeps clear of walls: where one stands between the point it looks at
// and the place it would take, it comes in to just before the wall.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"
#include "platform/physics/physics_layers.hpp"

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
    /// The layers whose colliders the camera keeps clear of (none: it goes through them).
    LayerMask obstacles = kNoLayers;
    /// How far before a wall the camera stops, metres.
    float wallMargin = 0.5f;

    /// Follows `car` from the next late tick, placed behind it at once.
    void setTarget(Transform& car);

    void onLateUpdate() override;

private:
    // Where the camera may stand on the way from `look` to `wanted`.
    Vector3 clear(const Vector3& look, const Vector3& wanted) const;

    Ref<Transform> last_;  // the car followed last frame: a new one is joined without damping
    float yaw_ = 0.0f;
    float y_ = 0.0f;
};

}  // namespace engine::carphysics
