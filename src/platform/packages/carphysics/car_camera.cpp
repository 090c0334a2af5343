/*
 * Places a chase camera behind a car on each late tick. Yaw and height are smoothed in yaw_ and
 * y_, the wanted place is built from them and the car's current position, and clear then shortens
 * the line to it if an obstacle is in the way. The shortened place is not fed back into the
 * smoothing, so a wall does not disturb it.
 */
#include "platform/packages/carphysics/car_camera.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/math/mathf.hpp"
#include "platform/physics/physics_world.hpp"

#include <algorithm>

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
    const Vector3 look = target + Vector3::up() * lookHeight;
    transform().setPosition(clear(look, pos));
    transform().lookAt(look);
}

Vector3 CarCamera::clear(const Vector3& look, const Vector3& wanted) const {
    if (obstacles == kNoLayers) return wanted;
    const PhysicsWorld* physics = world().findService<PhysicsWorld>();
    const Vector3 ray = wanted - look;
    const float reach = ray.magnitude();
    if (physics == nullptr || reach < 1e-3f) return wanted;
    const Vector3 dir = ray / reach;
    RaycastHit hit;
    // The ray runs wallMargin past the wanted place, so a wall close behind the camera counts too:
    // with a reach of 6 and a margin of 0.5, a hit at 6.2 puts it at 5.7.
    if (!physics->raycast(look, dir, &hit, reach + wallMargin, obstacles, QueryTriggerInteraction::Ignore))
        return wanted;
    // In at once (no easing), so the inside of a wall never shows for a frame.
    return look + dir * std::max(0.0f, hit.distance - wallMargin);
}

}  // namespace engine::carphysics
