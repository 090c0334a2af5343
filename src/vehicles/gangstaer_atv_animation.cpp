/*
 * Finds the rider's animator at start, then on each IK pass sets the limb weights and pins every
 * limb to its entry in IKPoints.
 */
#include "vehicles/gangstaer_atv_animation.hpp"

#include "platform/core/game_object.hpp"
#include "vehicles/quad_bike_ik.hpp"

namespace patrol {

void GangstaerAtvAnimation::onStart() {
    animator_ = gameObject().getComponent<engine::Animator>();
}

void GangstaerAtvAnimation::onAnimatorIK(int /*layer*/) {
    engine::Animator* a = animator_.get();
    if (a == nullptr) return;
    using Goal = engine::AvatarIKGoal;
    if (!ikActive) {
        a->setIKPositionWeight(Goal::RightHand, 0.0f);
        a->setIKRotationWeight(Goal::RightHand, 0.0f);
        return;
    }
    // Set again on every pass, so turning ikActive back on takes the right hand from weight 0 to 1
    // at the next one.
    for (Goal g : {Goal::RightHand, Goal::LeftHand, Goal::RightFoot, Goal::LeftFoot}) {
        a->setIKPositionWeight(g, 1.0f);
        a->setIKRotationWeight(g, 1.0f);
    }
    pinGoal(*a, Goal::LeftHand, IKPoints.leftHand.get());
    pinGoal(*a, Goal::RightHand, IKPoints.rightHand.get());
    pinGoal(*a, Goal::RightFoot, IKPoints.rightFoot.get());
    pinGoal(*a, Goal::LeftFoot, IKPoints.leftFoot.get());
}

}  // namespace patrol
