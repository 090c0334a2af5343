#pragma once
#include "platform/animation/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace patrol {

/// Pins a rider's hands to the handlebars and feet to the footrests in every IK pass of the
/// rider's animator.
class QuadBikeIK final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightFootTarget;
    engine::Ref<engine::Transform> leftFootTarget;

    void onStart() override;
    void onAnimatorIK(int layer) override;

private:
    engine::Ref<engine::Animator> animator_;
};

/// Places one IK goal on a target with full weight; a missing target leaves the goal alone.
void pinGoal(engine::Animator& animator, engine::AvatarIKGoal goal, const engine::Transform* target);

}  // namespace patrol
