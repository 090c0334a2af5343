/*
 * Each fixed step turns the pad axes into a lift value, torques on the body and a push along its
 * up axis. The lift stays in `speed` between steps and also sets the pace of the rotor.
 */
#include "vehicles/heli_movement_multiple_pads.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "vehicles/heli_attitude.hpp"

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

    speed = nextLift(speed, p->Y_R * verticalSpeed, kMinLift, kMaxLift);

    const HeliAttitude att = HeliAttitude::of(t);
    engine::Vector3 torque;
    // With limits on, pitch and roll go in as two separate torques and only the yaw is left for
    // the shared call below; the free branch packs all three axes into one torque.
    if (applyLimitAngles) {
        body->addTorque(-att.right * limitedInput(p->X_L, att.pitch, limAngleX) * rotSpeed);
        body->addTorque(-att.forward * limitedInput(p->Y_L, att.roll, limitAngleZ) * rotSpeed);
        torque = -att.up * p->X_R * rotSpeed * 1.5f;
    } else {
        torque = att.freeTorque(p->X_L, p->Y_L, p->X_R, rotSpeed);
    }
    body->addTorque(torque);
    // The push follows the craft's own up axis, so tilting it turns part of the lift into sideways
    // travel.
    body->addForce(att.up * speed);

    // With the defaults, lift 5 and a 0.02 s step, the rotor gains 10 * 5 * 0.02 = 1 degree; at
    // zero lift it stands still.
    rotorAngle_ += helixSpeed * speed * step;
    if (engine::Transform* rotor = helix.get()) rotor->setLocalEulerAngles({-90.0f, rotorAngle_, 0});
}

}  // namespace patrol
