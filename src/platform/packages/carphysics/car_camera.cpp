#include "platform/packages/carphysics/car_camera.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/math/mathf.hpp"

namespace engine::carphysics {

void CarCamera::setTarget(Transform& car) {
    playerCar = &car;
}

void CarCamera::onLateUpdate() {
    Transform* car = playerCar.get();
    if (car == nullptr) return;
    const Vector3 target = car->position();
    const float wantedYaw = car->eulerAngles().y;
    const float wantedY = target.y + height;
    const float dt = world().clock().deltaTime;
    if (last_.get() != car) {
        last_ = car;
        yaw_ = wantedYaw;
        y_ = wantedY;
    } else {
        yaw_ = mathf::lerpAngle(yaw_, wantedYaw, rotationDamping * dt);
        y_ = mathf::lerp(y_, wantedY, heightDamping * dt);
    }
    Vector3 pos = target - Quaternion::euler(0.0f, yaw_, 0.0f) * Vector3::forward() * distance;
    pos.y = y_;
    transform().setPosition(pos);
    transform().lookAt(target + Vector3::up() * lookHeight);
}

}  // namespace engine::carphysics
