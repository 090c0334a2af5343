/*
 * Turns the flight model's stick values into propeller angles in two stages. readRotationInputs()
 * stores how hard and to which side the drone is steered and switches the vortices;
 * applyRotationDifferentials() then moves the shared spin rate and advances each angle, so it
 * should run second to use this frame's values. With no flight model found the sticks count as
 * zero and the propellers settle at idle.
 */
#include "platform/packages/drone/drone_propeller_animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/packages/drone/drone_physics.hpp"

namespace engine::drone {

namespace {
// At full lean a spin difference of 1 slows the leaning side's propellers by 30 %.
constexpr float kDifferenceScale = 0.3f;
}  // namespace

void DronePropellerAnimator::setUpPropellers() {
    physics_ = gameObject().getComponentInParent<DronePhysics>();
    angles_.assign(propellers.size(), 0.0f);
}

void DronePropellerAnimator::readRotationInputs() {
    const DronePhysics* p = physics_.get();
    if (p == nullptr) {
        steer_ = lean_ = 0.0f;
        return;
    }
    // The strongest stick decides; pushing several at once adds nothing.
    steer_ = std::min(1.0f, std::max({std::fabs(p->forwardInput()), std::fabs(p->sideInput()),
                                      std::fabs(p->turnInput()), std::fabs(p->liftInput())}));
    lean_ = p->sideInput();
    const bool fast = p->horizontalSpeed() > vortexSpeed;
    for (const auto& v : vortices) setActive(v, fast);
}

void DronePropellerAnimator::applyRotationDifferentials() {
    const float dt = world().clock().deltaTime;
    // Half steering with the default rates gives 600 + 600 * 0.5 = 900 degrees per second.
    const float target = idleRotationSpeed + (movingRotationSpeed - idleRotationSpeed) * steer_;
    // Spin up and down over about half a second.
    currentRotationSpeed += (target - currentRotationSpeed) * std::min(1.0f, 2.0f * dt);
    // Keeps the index below in range if the propeller list changed after set-up; all angles then
    // restart at 0.
    if (angles_.size() != propellers.size()) angles_.assign(propellers.size(), 0.0f);
    for (size_t i = 0; i < propellers.size(); ++i) {
        // Follows the list order given in the header: 0 is front left, 3 back left.
        const bool leftSide = i == 0 || i == 3;
        const bool leaning = (lean_ < 0.0f && leftSide) || (lean_ > 0.0f && !leftSide);
        // At full lean with spinDifference 0.5 the factor is 1 - 0.3 * 0.5 = 0.85. The floor at 0
        // stops a large difference from reversing the spin.
        const float slow =
            leaning ? std::max(0.0f, 1.0f - kDifferenceScale * spinDifference * std::fabs(lean_)) : 1.0f;
        const float direction = i % 2 == 0 ? 1.0f : -1.0f;
        angles_[i] = std::fmod(angles_[i] + direction * currentRotationSpeed * slow * dt, 360.0f);
        if (Transform* t = propellers[i].get()) t->setLocalEulerAngles({0, angles_[i], 0});
    }
}

}  // namespace engine::drone
