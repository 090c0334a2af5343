/*
 * Flies the helicopter inside the physics step: input becomes lift and torque on the rigidbody,
 * then position and rotation are corrected directly. The lift setting persists between steps and
 * also drives the engine pitch and the rotor angle. The height and tilt bands come after the
 * forces and apply to both flight models.
 */
#include "vehicles/heli_movement.hpp"

#include <algorithm>
#include <cmath>

#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/math/mathf.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

void HeliMovement::onStart() {
    body_ = gameObject().getComponent<engine::Rigidbody>();
    engineSound_ = gameObject().getComponent<engine::AudioSource>();
    auto& prefs = world().service<engine::PreferenceStore>();
    // The flag is stored as 1 before anything is shown, so later starts read 1 and skip this
    // block.
    if (prefs.getInt(pref::tutorial.name, pref::tutorial.defaultValue) == 0) {
        prefs.setInt(pref::tutorial.name, 1);
        if (LevelManager* lm = LevelManager::Instance()) engine::setActive(lm->t1, true);
    }
}

void HeliMovement::onUpdate() {
    world().service<engine::Input>().askKeyLayout(engine::KeyLayout::Helicopter);
}

void HeliMovement::onFixedUpdate() {
    engine::Rigidbody* body = body_.get();
    if (body == nullptr) return;
    const engine::Input& input = world().service<engine::Input>();
    const float x = input.getAxis("Mouse X");
    const float y = input.getAxis("Mouse Y");
    const float h = input.getAxis("Horizontal");
    const float v = input.getAxis("Vertical");
    engine::Transform& t = transform();
    const float step = world().clock().fixedDeltaTime;

    // The change is per step, not scaled by `step`: at full input 0.1 is added each time, so going
    // from 5 to 40 takes about 350 steps.
    speed = nextLift(speed, v * verticalSpeed, kMinLift, kMaxLift);

    const HeliAttitude att = HeliAttitude::of(t);
    engine::Vector3 torque;
    if (applyLimitAngles) {
        const engine::Quaternion now = t.rotation();
        engine::Quaternion level{0, 0, 0, 0};  // stays empty while both sticks are held
        if (x != 0.0f) {
            if (std::fabs(att.pitch) < limAngleX) {
                body->addTorque(-att.right * x * rotSpeed * 20.0f);
            } else {
                // Past the limit only the angle's sign counts: at a pitch of 35 the input becomes
                // 1 even if the stick says -0.5.
                body->addTorque(-att.right * limitedInput(x, att.pitch, limAngleX) * rotSpeed * 30.0f);
            }
            body->addForce(att.forward * 25.0f);
        } else {
            level = {0, now.y, now.z, now.w};
        }
        if (y != 0.0f) {
            body->addTorque(-att.forward * limitedInput(y, att.roll, limitAngleZ) * rotSpeed * 10.0f);
        } else {
            level = {now.x, now.y, 0, now.w};
        }
        // The roll branch overwrites what the pitch branch set, so with both sticks released x and
        // z must be cleared together here, which keeps the heading.
        if (x == 0.0f && y == 0.0f) level = {0, now.y, 0, now.w};
        t.setRotation(engine::Quaternion::lerp(now, level, step * 3.0f));
        if (engine::AudioSource* sound = engineSound_.get())
            sound->setPitch(std::clamp(speed / 20.0f, 1.0f, 1.2f));
        torque = -att.up * h * rotSpeed * 10.0f;
    } else {
        torque = att.freeTorque(x, y, h, rotSpeed);
    }
    body->addTorque(torque);
    body->addForce(att.up * speed);

    engine::Vector3 position = t.position();
    if (position.y < kMinHeight || position.y > kMaxHeight) {
        position.y = std::clamp(position.y, kMinHeight, kMaxHeight);
        t.setPosition(position);
        // Moving the craft back does not stop it: without this the climb (or the fall) would
        // keep building up speed behind the band and carry it through on the next step.
        engine::Vector3 velocity = body->velocity();
        // Only outward speed is cancelled, so a craft held at 80 m can still descend.
        if ((position.y >= kMaxHeight && velocity.y > 0.0f) ||
            (position.y <= kMinHeight && velocity.y < 0.0f)) {
            velocity.y = 0.0f;
            body->setVelocity(velocity);
        }
    }
    engine::Quaternion tilt = t.rotation();
    // These bounds are quaternion components, not degrees: for a pure pitch, 0.18 is the sine of
    // half the angle, about 21 degrees.
    const float tx = std::clamp(tilt.x, -kTiltX, kTiltX);
    const float tz = std::clamp(tilt.z, -kTiltZ, kTiltZ);
    if (tx != tilt.x || tz != tilt.z) {
        tilt.x = tx;
        tilt.z = tz;
        t.setRotation(tilt.normalized());
    }

    // With the default `helixSpeed`, minimum lift gives 2 * 10 * 4 = 80 degrees per second, and a
    // lift of 5 gives 50.
    rotorAngle_ += step * (speed <= kMinLift ? speed * helixSpeed * 4.0f : speed * helixSpeed);
    if (engine::Transform* rotor = helix.get()) rotor->setLocalEulerAngles({0, rotorAngle_, 0});
    if (engine::Transform* tail = helix2.get()) tail->setLocalEulerAngles({rotorAngle_, 0, 0});
}

}  // namespace patrol
