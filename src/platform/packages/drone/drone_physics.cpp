/*
 * Flies the drone with forces but writes its rotation outright. The velocity and stick values are
 * stored first, and the movements then read them, so readVelocity and applyInputSettings must come
 * before these in a step. Heading and trick angle are kept as plain numbers, which the frame
 * routines may also change; they reach the transform only in basicHoverAndRotation, which builds
 * the whole rotation from them.
 */
#include "platform/packages/drone/drone_physics.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/math/quaternion.hpp"

namespace engine::drone {

namespace {
constexpr float kGravity = 9.81f;
// As the y of a unit normal, 0.7 accepts slopes up to about 45 degrees.
constexpr float kStandingNormal = 0.7f;  // a contact this much from below carries it
float flat(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}
}  // namespace

float DronePhysics::horizontalSpeed() const {
    return flat(velocity_);
}

void DronePhysics::setUpPhysics() {
    body_ = gameObject().getComponent<Rigidbody>();
    // The hover overwrites the rotation from yaw_, so without this the drone would swing to
    // heading 0 at its first step.
    yaw_ = transform().eulerAngles().y;
}

void DronePhysics::readVelocity() {
    velocity_ = body_ ? body_->velocity() : Vector3::zero();
}

void DronePhysics::clampSpeedValues() {
    maxForwardSpeed = std::max(0.0f, maxForwardSpeed);
    maxSideSpeed = std::max(0.0f, maxSideSpeed);
    maxVerticalSpeed = std::max(0.0f, maxVerticalSpeed);
    responsiveness = std::clamp(responsiveness, 0.1f, 50.0f);
}

void DronePhysics::applyInputSettings() {
    if (!controlled) {
        // Centred sticks ask for zero speed, so the movements brake a drone that is no longer
        // flown.
        forward_ = side_ = turn_ = lift_ = 0.0f;
        return;
    }
    const Input& input = world().service<Input>();
    forward_ = std::clamp(input.getAxis(forwardAxis), -1.0f, 1.0f);
    side_ = std::clamp(input.getAxis(sideAxis), -1.0f, 1.0f);
    turn_ = std::clamp(input.getAxis(turnAxis), -1.0f, 1.0f);
    lift_ = std::clamp(input.getAxis(liftAxis), -1.0f, 1.0f);
}

void DronePhysics::pushVelocity(const Vector3& axis, float wanted) {
    Rigidbody* b = body_.get();
    if (b == nullptr) return;
    const float now = Vector3::dot(velocity_, axis);
    // Wanting 15 m/s at 10 m/s with a responsiveness of 4 gives 20 m/s² at any mass.
    b->addForce(axis * ((wanted - now) * responsiveness * b->mass()));
}

void DronePhysics::movementUpDown() {
    pushVelocity(Vector3::up(), lift_ * maxVerticalSpeed);
}

void DronePhysics::movementLeftRight() {
    // Built from the yaw alone, so the lean of the body doesn't tip the push up or down.
    const Vector3 right = Quaternion::euler(0, yaw_, 0) * Vector3::right();
    pushVelocity(right, side_ * maxSideSpeed);
}

void DronePhysics::rotation() {
    // Adding 360 before the remainder keeps the heading from going negative: 1 degree less 1.8
    // becomes 359.2.
    yaw_ = std::fmod(yaw_ + turn_ * turnRate * world().clock().fixedDeltaTime + 360.0f, 360.0f);
}

void DronePhysics::movementForward() {
    const Vector3 forward = Quaternion::euler(0, yaw_, 0) * Vector3::forward();
    pushVelocity(forward, forward_ * maxForwardSpeed);
}

void DronePhysics::basicHoverAndRotation() {
    Rigidbody* b = body_.get();
    if (b == nullptr) return;
    // On the ground with the lift stick not pulled up it rests on its weight.
    landed_ = touching_;
    // Contacts set the flag again after each hover; without this reset the drone would count as
    // landed after taking off.
    touching_ = false;
    // Gravity is cancelled only where the body feels it; otherwise this force would make the drone
    // climb.
    if (b->useGravity && !(landed_ && lift_ <= 0.0f)) b->addForce(Vector3::up() * (kGravity * b->mass()));
    b->setAngularVelocity(Vector3::zero());  // the flight model alone turns the drone
    const float pitch = forward_ * maxTilt;
    const float roll = -side_ * maxTilt;
    transform().setRotation(Quaternion::euler(pitch, yaw_, roll) * Quaternion::euler(trickAngle_, 0, 0));
}

void DronePhysics::onCollisionStay(const Collision& collision) {
    for (const ContactPoint& c : collision.contacts)
        if (c.normal.y > kStandingNormal) touching_ = true;
}

void DronePhysics::trickRotationLoop() {
    if (trickAngle_ == 0.0f) {
        if (!world().service<Input>().getButtonDown(trickButton) || velocity_.sqrMagnitude() < 1.0f) return;
        // Zero means no trick is running, so the start value has to differ from it.
        trickAngle_ = 1e-3f;  // started: one full roll
    }
    trickAngle_ += 720.0f * world().clock().deltaTime;
    // At 720 degrees per second the loop lasts half a second, and back at zero the button is heard
    // again.
    if (trickAngle_ >= 360.0f) trickAngle_ = 0.0f;
}

void DronePhysics::animations() {
    // The lean is set with the hover each step; nothing else moves on the body itself.
}

void DronePhysics::sound() {
    if (auto* hum = gameObject().getComponent<AudioSource>()) {
        const float load = std::min(1.0f, std::fabs(lift_) + 0.5f * (std::fabs(forward_) + std::fabs(side_)));
        hum->setPitch(1.0f + 0.5f * load);
    }
}

void DronePhysics::cameraRelativeInput() {
    const Transform* frame = inputFrame.get();
    if (frame == nullptr) return;
    // Sticks push relative to where the camera looks: turn the heading towards the camera's.
    const float cameraYaw = frame->eulerAngles().y;
    // Gives the shorter way round, from -180 to 180: camera at 10 and heading at 350 make 200 -
    // 180 = 20, not -340.
    float delta = std::fmod(cameraYaw - yaw_ + 540.0f, 360.0f) - 180.0f;
    // With both sticks centred the heading stays, so the camera can look around a hovering drone
    // without turning it.
    if (std::fabs(forward_) + std::fabs(side_) > 0.0f)
        yaw_ += delta * std::min(1.0f, 4.0f * world().clock().deltaTime);
}

}  // namespace engine::drone
