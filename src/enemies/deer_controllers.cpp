/*
 * Moves a ridden dog by the player's sticks, lets it bite and hover, and fails the level when it
 * dies. onFixedUpdate reads the input and runs the steps of the current state, while onUpdate
 * probes the ground again and feeds the animator in the normal state. The steps share vertical_,
 * horizontal_, moveAmount_, move_ and delta_, so their order matters: movement sets the direction
 * that turnTowardsTravel then follows. Bites and death run as routines that wait first and act
 * later.
 */
#include "enemies/deer_controllers.hpp"

#include <algorithm>
#include <vector>

#include "combat/messages.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "session/game_manager.hpp"

namespace patrol {

// Either component may be absent; the methods below test each reference before they use it.
void DeerControllers::onStart() {
    body_ = gameObject().getComponent<engine::Rigidbody>();
    animator_ = gameObject().getComponent<engine::Animator>();
}

// More than a query: a hit also moves the dog onto the point found, while a miss leaves it where
// it is. The ray starts kProbeLift above the origin, so ground slightly higher than the dog is
// still found.
bool DeerControllers::groundProbe() {
    const engine::Vector3 from = transform().position() + engine::Vector3::up() * kProbeLift;
    engine::RaycastHit hit;
    if (!world().service<engine::PhysicsWorld>().raycast(from, engine::Vector3::down(), &hit, kProbeLength))
        return false;
    transform().setPosition(hit.point);
    return true;
}

void DeerControllers::onUpdate() {
    if (isDead_) return;
    // delta_ is shared with the fixed step, which writes its own step length before using it.
    delta_ = world().clock().deltaTime;
    if (curState != DeerState::normal) return;
    states.onGround = groundProbe();
    if (engine::Animator* a = animator_.get()) {
        a->setFloat("vertical", vertical_, 0.3f, delta_);
        a->setFloat("horizontal", 0.0f, 0.3f, delta_);
        a->setBool("onAir", !states.onGround);
    }
}

void DeerControllers::onFixedUpdate() {
    const engine::Input& input = world().service<engine::Input>();
    // With the officer off its back the dog waits where it is: the sticks are his again.
    const bool waiting = handlerOnFoot();
    vertical_ = waiting ? 0.0f : input.getAxis("Vertical");
    // The quarter scale keeps sideways input weak in the speed sum; movement doubles it again for
    // the direction, so a full stick counts 0.25 towards speed and 0.5 towards direction.
    horizontal_ = waiting ? 0.0f : input.getAxis("Horizontal") * 0.25f;
    if (isDead_) return;
    delta_ = world().clock().fixedDeltaTime;
    switch (curState) {
        case DeerState::normal:
            states.onGround = groundProbe();
            movement();
            turnTowardsTravel();
            lookTurning();
            break;
        case DeerState::onAir:
            states.onGround = groundProbe();
            airTime();
            break;
        case DeerState::flying:
            // No ground probe here, since it would pull the hovering dog down onto the ground it
            // finds; states.onGround keeps its last value.
            hover();
            movement();
            turnTowardsTravel();
            break;
        case DeerState::vualting:
            break;
    }
}

void DeerControllers::movement() {
    engine::Rigidbody* body = body_.get();
    if (body == nullptr) return;
    // moveAmount_ is still the value of the previous step here, so the stopping drag sets in one
    // step after the stick is released.
    body->drag = moveAmount_ <= 0.05f && states.onGround ? kStoppedDrag : 0.0f;
    // Off the ground, the velocity, moveAmount_ and move_ are left alone, so the dog keeps the
    // motion it had.
    if (!states.onGround) return;
    // Forward 0.5 with sideways 0.25 gives 0.75 of moveSpeed; a stick pulled fully back gives -1,
    // clamped to 0, so the dog stands rather than backs up.
    moveAmount_ = std::clamp(vertical_ + horizontal_, 0.0f, 1.0f);
    const engine::Transform& t = transform();
    engine::Vector3 move = t.forward();
    if (camHolder) {
        move = t.forward() * vertical_ + t.right() * horizontal_ * 2.0f;
        move.y = 0.0f;
    }
    // Normalised so that move_ carries direction only and moveAmount_ alone sets the share of
    // moveSpeed.
    move_ = move.normalized();
    body->setVelocity(move_ * moveSpeed * moveAmount_);
}

void DeerControllers::turnTowardsTravel() {
    // A dog that does not travel keeps its facing: with the stick pulled back the move vector
    // points behind the dog while it stands still, and turning towards it spun the dog round.
    engine::Vector3 facing{move_.x, 0.0f, move_.z};
    if (moveAmount_ <= 0.0f || facing.sqrMagnitude() == 0.0f) facing = transform().forward();
    if (facing.sqrMagnitude() == 0.0f) return;
    const engine::Quaternion target = engine::Quaternion::lookRotation(facing);
    // Each step covers the fraction rotateSpeed * delta_ of the angle still left, so the turn
    // starts fast and eases out.
    transform().setRotation(engine::Quaternion::slerp(transform().rotation(), target, rotateSpeed * delta_));
}

bool DeerControllers::handlerOnFoot() {
    const LevelManager* lm = LevelManager::Instance();
    // With no level manager the dog counts as ridden and keeps answering the sticks.
    return lm != nullptr && lm->IsEqipedMode;
}

void DeerControllers::lookTurning() {
    // Zeroing the stick values does not cover the mouse axis, so the handler is checked here as
    // well.
    if (handlerOnFoot()) return;
    const float degrees = world().service<engine::Input>().getAxis("Mouse X") * lionRotateSpeed * delta_;
    if (degrees != 0.0f) transform().rotate({0, degrees, 0}, engine::Space::World);
}

void DeerControllers::airTime() {
    airTime_ += delta_;
    if (engine::Rigidbody* body = body_.get()) {
        engine::Vector3 v = body->velocity();
        v.y -= 0.5f;
        body->setVelocity(v);
    }
    if (!states.onGround) return;
    // Landing clears the fall speed and the old moveAmount_, so the dog starts its normal state at
    // rest.
    curState = DeerState::normal;
    moveAmount_ = 0.0f;
    if (engine::Rigidbody* body = body_.get()) body->setVelocity(engine::Vector3::zero());
    airTime_ = 0.0f;
}

void DeerControllers::hover() {
    engine::Rigidbody* body = body_.get();
    if (body == nullptr) return;
    const engine::Vector3 from = transform().position() + engine::Vector3::up() * kHoverLift;
    engine::RaycastHit hit;
    if (!world().service<engine::PhysicsWorld>().raycast(from, engine::Vector3::down(), &hit, kHoverLength))
        return;
    // The lift falls evenly with distance: the full kHoverGain at distance 0, half of it at half
    // of kHoverLength and none at the end of the ray. Acceleration mode makes it independent of
    // the body's mass.
    body->addForce(engine::Vector3::up() * (kHoverGain * (kHoverLength - hit.distance) / kHoverLength),
                   engine::ForceMode::Acceleration);
}

void DeerControllers::FlyBtnPress() {
    // flyInput_ makes the button a toggle: a second press returns to normal, with no ground
    // needed.
    if (flyInput_) {
        flyInput_ = false;
        curState = DeerState::normal;
        return;
    }
    if (!groundProbe()) return;  // no taking off in mid-air
    flyInput_ = true;
    curState = DeerState::flying;
}

void DeerControllers::trigger(const char* name) {
    if (engine::Animator* a = animator_.get()) a->setTrigger(name);
}

void DeerControllers::Attack1() {
    trigger("Attack1");
    if (!isDead_) startRoutine(strike(kBite));
}
void DeerControllers::Attack2() {
    trigger("Attack2");
    if (!isDead_) startRoutine(strike(kPounce));
}

// The Strike is taken by value, so the routine owns its copy throughout the wait.
engine::Routine DeerControllers::strike(Strike s) {
    co_await wait(s.delay);
    // Checked after the wait, because the dog may have died since the button was pressed.
    if (isDead_ || attackTargets == engine::kNoLayers) co_return;
    const engine::Vector3 at =
        transform().position() + transform().forward() * s.ahead + engine::Vector3::up() * 0.6f;
    std::vector<const engine::Transform*> bitten;  // a body with several hit boxes is bitten once
    for (engine::Collider* c :
         world().service<engine::PhysicsWorld>().overlapSphere(at, s.reach, attackTargets)) {
        if (c->transform().isChildOf(transform())) continue;
        // Bodies are told apart by their root transform, so everything under one root takes the
        // damage once per strike, through the first collider found.
        const engine::Transform* body = &c->transform().root();
        if (std::find(bitten.begin(), bitten.end(), body) != bitten.end()) continue;
        bitten.push_back(body);
        engine::Log::info(gameObject().name() + " bit " + c->gameObject().path());
        c->sendMessageUpwards(kDamage, s.damage);
    }
}
void DeerControllers::Creep() {
    trigger("Creep");
}
void DeerControllers::Jump() {
    trigger("Jump");
}
void DeerControllers::Shoot(bool isShoot) {
    fireInput_ = isShoot;
}

void DeerControllers::Die(LossReason why) {
    if (isDead_) return;  // one death, one failure
    isDead_ = true;
    deathReason_ = why;
    moveSpeed = 0.0f;
    trigger("Died");
    // The handle is kept so that Revive can cancel the pending failure.
    dying_ = startRoutine(dieAfterDelay());
}

void DeerControllers::Revive() {
    isDead_ = false;
    // Die set the speed to 0; it comes back as kReviveSpeed, not as the value from before the
    // death.
    moveSpeed = kReviveSpeed;
    // A dog brought back before its death took effect does not fail the level any more.
    if (dying_ != 0) stopRoutine(dying_);
    dying_ = 0;
}

engine::Routine DeerControllers::dieAfterDelay() {
    co_await wait(kDeathDelay);
    // Cleared before the calls below, so a Revive from now on does not try to stop this routine.
    dying_ = 0;
    // The status and the reason are both set before OnLevelCheck runs; without a level manager
    // only the status changes.
    GameManager::Instance().GameStatus = GameManager::kLoose;
    if (LevelManager* lm = LevelManager::Instance()) {
        lm->ReportLoss(deathReason_);
        lm->OnLevelCheck();
    }
}

}  // namespace patrol
