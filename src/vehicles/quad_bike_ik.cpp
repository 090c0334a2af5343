/*
 * Looks up the rider's animator once at start, then in each IK pass sets the weights of four limb
 * goals and moves each goal to its target.
 */
#include "vehicles/quad_bike_ik.hpp"

#include "platform/core/game_object.hpp"

namespace patrol {

// Sets only position and rotation; the weights are left to the caller. A null target returns
// before either is touched.
void pinGoal(engine::Animator& animator, engine::AvatarIKGoal goal, const engine::Transform* target) {
    if (target == nullptr) return;
    animator.setIKPosition(goal, target->position());
    animator.setIKRotation(goal, target->rotation());
}

void QuadBikeIK::onStart() {
    animator_ = gameObject().getComponent<engine::Animator>();
}

// The layer is ignored, so a pass for any layer does the same work.
void QuadBikeIK::onAnimatorIK(int /*layer*/) {
    engine::Animator* a = animator_.get();
    if (a == nullptr) return;
    using Goal = engine::AvatarIKGoal;
    const std::pair<Goal, const engine::Transform*> limbs[] = {{Goal::RightHand, rightHandTarget.get()},
                                                               {Goal::LeftHand, leftHandTarget.get()},
                                                               {Goal::RightFoot, rightFootTarget.get()},
                                                               {Goal::LeftFoot, leftFootTarget.get()}};
    // The weights and poses are written anew in each pass, so the limbs follow targets that move
    // with the bike.
    for (const auto& [goal, target] : limbs) {
        a->setIKPositionWeight(goal, 1.0f);
        a->setIKRotationWeight(goal, 1.0f);
        pinGoal(*a, goal, target);
    }
}

}  // namespace patrol
