/*
 * Each late tick a virtual camera moves its own transform towards the follow target, then turns it
 * towards the look target, and the live one copies the result to the main camera. Enabling
 * registers it with the world's CinematicBrain, which decides who is live; disabling or destroying
 * takes it out.
 */
#include "platform/packages/cinematic/virtual_camera.hpp"

#include <cmath>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/cinematic/detail/cinematic_brain.hpp"
#include "platform/render/camera.hpp"

namespace engine {

namespace {
// The share of the remaining gap to close this frame so that 1% is left after `damping` seconds.
float dampFactor(float damping, float dt) {
    if (damping <= 0.0f) return 1.0f;
    constexpr float kLn100 = 4.60517019f;
    // Exponential decay makes the result independent of the frame rate: with a damping of 1 s, one
    // step of 1 s leaves 1% of the gap, and two of 0.5 s leave 10% of 10%.
    return 1.0f - std::exp(-kLn100 * dt / damping);
}
}  // namespace

bool VirtualCamera::isLive() const {
    const auto* brain = world().findService<CinematicBrain>();
    return brain != nullptr && brain->liveCamera() == this;
}

void VirtualCamera::onEnable() {
    world().service<CinematicBrain>().add(*this);
    // The transform may be far behind after a time disabled, so the first update must not glide
    // from there.
    snapNext_ = true;
}

void VirtualCamera::onDisable() {
    world().service<CinematicBrain>().remove(*this);
}

void VirtualCamera::onDestroy() {
    // The brain holds plain pointers, so an entry must not outlive its camera.
    if (auto* brain = world().findService<CinematicBrain>()) brain->remove(*this);
}

void VirtualCamera::updatePose(float dt) {
    Transform& self = transform();
    const float moveShare = snapNext_ ? 1.0f : dampFactor(positionDamping, dt);
    const float turnShare = snapNext_ ? 1.0f : dampFactor(rotationDamping, dt);
    snapNext_ = false;

    if (const Transform* target = follow.get()) {
        Vector3 offset = followOffset;
        switch (binding) {
            case FollowBinding::WorldSpace:
                break;
            case FollowBinding::LockToTargetWithWorldUp:
                offset = Quaternion::euler(0.0f, target->eulerAngles().y, 0.0f) * offset;
                break;
            case FollowBinding::LockToTarget:
                offset = target->rotation() * offset;
                break;
        }
        const Vector3 wanted = target->position() + offset;
        const Vector3 current = self.position();
        self.setPosition(current + (wanted - current) * moveShare);
    }
    if (const Transform* target = lookAt.get()) {
        // Measured after the move above, so the aim fits the new position.
        const Vector3 toTarget = target->position() - self.position();
        // At the target's own position there is no direction to look in, so the rotation stays.
        if (toTarget.sqrMagnitude() > 1e-10f) {
            const Quaternion wanted = Quaternion::lookRotation(toTarget, Vector3::up());
            self.setRotation(Quaternion::slerp(self.rotation(), wanted, turnShare));
        }
    }
}

void VirtualCamera::driveMainCamera() const {
    Camera* camera = Camera::main();
    if (camera == nullptr || &camera->gameObject() == &gameObject()) return;
    camera->transform().setPositionAndRotation(transform().position(), transform().rotation());
    if (fieldOfView) camera->setFieldOfView(*fieldOfView);
}

void VirtualCamera::onLateUpdate() {
    // Updated even when not live, so that a cut lands on a camera already in place.
    updatePose(Time::deltaTime());
    if (isLive()) driveMainCamera();
}

}  // namespace engine
