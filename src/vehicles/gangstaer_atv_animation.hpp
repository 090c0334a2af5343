#pragma once
#include "platform/animation/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace patrol {

/// The grip and footrest points a rider's limbs follow; each may be empty.
struct IKPoint {
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightFoot;
    engine::Ref<engine::Transform> leftFoot;
};

/// A rider whose limbs follow their targets while `ikActive` is set; switching it off releases
/// the right hand only (the hand that holds the gun).
class GangstaerAtvAnimation final : public engine::Behaviour {
public:
    bool ikActive = true;
    IKPoint IKPoints;

    void onStart() override;
    void onAnimatorIK(int layer) override;

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace patrol
