#include "platform/packages/weaponkit/camera_rotation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/math/mathf.hpp"
#include "platform/packages/weaponkit/weapon_messages.hpp"

namespace engine::weaponkit {

void CameraRotation::onStart() {
    // Start from the tilt the scene gave the camera (positive pitch looks down).
    const Vector3 e = transform().localEulerAngles();
    lookY_ = std::clamp(-mathf::deltaAngle(0.0f, e.x), minimumY, maximumY);
    yaw_ = e.y;
    roll_ = e.z;
}

void CameraRotation::setLookY(float degrees) {
    lookY_ = std::clamp(degrees, minimumY, maximumY);
    apply();
}

void CameraRotation::dorecoil(float amount) {
    if (!std::isfinite(amount)) return;
    recoil_ = std::clamp(recoil_ + amount, -maximumRecoil, maximumRecoil);
    apply();
}

void CameraRotation::onUpdate() {
    if (Time::timeScale() < 0.25f) return;  // paused: the view stays where it was
    const float dt = Time::deltaTime();
    if (!axis.empty()) {
        lookY_ = std::clamp(lookY_ + Input::current().getAxis(axis) * sensitivityY, minimumY, maximumY);
    }
    const float back = (recoilRecovery + recoilSpring * std::fabs(recoil_)) * dt;
    recoil_ = mathf::moveTowards(recoil_, 0.0f, back);
    apply();
}

void CameraRotation::apply() {
    // The kick may look past the upper limit for a moment; the look itself never does.
    transform().setLocalEulerAngles({-(lookY_ + recoil_), yaw_, roll_});
}

const MessageTable* CameraRotation::messageTable() const {
    static const MessageTable table =
        MessageTable::of<CameraRotation>({{kDoRecoil, &CameraRotation::dorecoil}});
    return &table;
}

}  // namespace engine::weaponkit
