#include "vehicles/heli_movement_multiple_pads.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "vehicles/heli_movement.hpp"

namespace patrol {

void HeliMovement_MultiplePads::onStart() {
    body_ = gameObject().getComponent<engine::Rigidbody>();
}

void HeliMovement_MultiplePads::onFixedUpdate() {
    engine::Rigidbody* body = body_.get();
    const MultiplePads* p = pads.get();
    if (body == nullptr || p == nullptr) return;
    engine::Transform& t = transform();
    const float step = world().clock().fixedDeltaTime;

    speed += p->Y_R * verticalSpeed;
    if (speed <= kMinLift) speed = kMinLift;
    if (speed > kMaxLift) speed = kMaxLift;

    const engine::Vector3 right = t.right();
    const engine::Vector3 forward = t.forward();
    const engine::Vector3 up = t.up();
    engine::Vector3 torque;
    if (applyLimitAngles) {
        const engine::Vector3 euler = t.localEulerAngles();
        const float pitch = signedAngle(euler.x);
        const float roll = signedAngle(euler.z);
        const float pitchGain = std::fabs(pitch) < limAngleX ? p->X_L : (pitch < 0.0f ? -1.0f : 1.0f);
        const float rollGain = std::fabs(roll) < limitAngleZ ? p->Y_L : (roll < 0.0f ? -1.0f : 1.0f);
        body->addTorque(-right * pitchGain * rotSpeed);
        body->addTorque(-forward * rollGain * rotSpeed);
        torque = -up * p->X_R * rotSpeed * 1.5f;
    } else {
        torque = -right * p->X_L * rotSpeed - forward * p->Y_L * rotSpeed + up * p->X_R * rotSpeed * 1.5f;
    }
    body->addTorque(torque);
    body->addForce(up * speed);

    rotorAngle_ += helixSpeed * speed * step;
    if (engine::Transform* rotor = helix.get()) rotor->setLocalEulerAngles({-90.0f, rotorAngle_, 0});
}

}  // namespace patrol
