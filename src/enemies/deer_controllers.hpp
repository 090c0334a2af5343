#pragma once
// The police dog of dog mode. It runs on a physics body: each step the ground probe snaps it to
// the floor, the stick sets its velocity along its facing, it turns towards its travel and with
// the look drag. It can take off and hover about 19 m up ("fly") on a ray-measured lift, steering
// as on the ground, and land again. Its bite and its pounce hurt: when the jaws close (the bite
// 0.2 s in, the pounce 0.45 s in, on landing) everything of `attackTargets` within reach ahead
// of it takes the damage, each body once. Its death fails the level a quarter of a second later.
#include "enemies/deer_states.hpp"
#include "missions/loss_reason.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/physics/physics_layers.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

class DeerControllers final : public engine::Behaviour {
public:
    static constexpr float kProbeLift = 0.1f;  ///< the ground probe starts this far above the feet
    static constexpr float kProbeLength = 2.0f;
    static constexpr float kHoverLift = 0.6f;  ///< the hover ray starts this far above the feet
    static constexpr float kHoverLength = 20.0f;
    static constexpr float kHoverGain = 500.0f;  ///< upward acceleration at the ground
    static constexpr float kStoppedDrag = 4.0f;
    static constexpr float kReviveSpeed = 33.0f;
    static constexpr float kDeathDelay = 0.25f;
    /// One attack: when the jaws close, where (ahead of the dog's feet) and how far they reach.
    struct Strike {
        float delay;
        float ahead;
        float reach;
        float damage;
    };
    static constexpr Strike kBite{0.2f, 0.9f, 0.8f, 40.0f};
    static constexpr Strike kPounce{0.45f, 1.8f, 1.1f, 80.0f};

    /// Ground speed at full input.
    float moveSpeed = 12.0f;
    /// Turn rate towards the direction of travel (interpolation factor per second).
    float rotateSpeed = 8.0f;
    /// Turn rate from the look drag, degrees per second per unit of "Mouse X".
    float lionRotateSpeed = 120.0f;
    /// The dog camera; only whether there is one matters.
    engine::Ref<engine::Behaviour> camHolder;
    DeerStates states;
    DeerState curState = DeerState::normal;
    bool smoothMove = false;
    /// The layers the dog's attacks hurt (the prefab gives the enemies' layer).
    engine::LayerMask attackTargets = engine::kNoLayers;

    bool isDead() const { return isDead_; }
    float moveAmount() const { return moveAmount_; }

    void FlyBtnPress();
    void Attack1();
    void Attack2();
    void Creep();
    void Jump();
    void Shoot(bool isShoot);
    /// Kills the dog; the level is lost a moment later for `why`.
    void Die(LossReason why = LossReason::DogDown);
    void Revive();

    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;

private:
    /// True while the officer is off the dog, on foot: it takes no stick then.
    static bool handlerOnFoot();
    /// Looks for the floor under the dog and stands it on it; true when found.
    bool groundProbe();
    void movement();
    void turnTowardsTravel();
    void lookTurning();
    void airTime();
    void hover();
    void trigger(const char* name);
    engine::Routine dieAfterDelay();
    engine::Routine strike(Strike s);
    engine::RoutineId dying_ = 0;

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::Animator> animator_;
    float vertical_ = 0.0f;
    float horizontal_ = 0.0f;
    float moveAmount_ = 0.0f;
    engine::Vector3 move_;
    float delta_ = 0.0f;
    float airTime_ = 0.0f;
    bool isDead_ = false;
    LossReason deathReason_ = LossReason::DogDown;
    bool flyInput_ = false;
    bool fireInput_ = false;
};

}  // namespace patrol
