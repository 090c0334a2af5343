// The character's frame, in the order it must happen: heading from the camera, then ladder or
// ground movement (stance, jump, footsteps, run decision), death, the camera's stance height,
// the animators, the capsule move, the jump-off and landing sounds and health regeneration.
#include "combat/playercontroller.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "combat/messages.hpp"
#include "combat/playerrotate.hpp"
#include "combat/weaponselector.hpp"
#include "missions/level_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/math/mathf.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/image.hpp"
#include "session/game_manager.hpp"

namespace patrol {

using engine::Vector3;

namespace {

constexpr float kCrouchRayLength = 2.2f;
constexpr float kCorpseRaise = 0.14f;
constexpr float kLandSoundGap = 0.8f;
constexpr float kFootstepRatio = 0.1f;
constexpr float kRunForwardSpeed = 0.5f;
constexpr float kSpeedDampStep = 0.1f;
constexpr float kCameraHeightRate = 4.0f;
constexpr float kLadderReach = 0.05f;

// Gives zero for a near-zero vector instead of dividing by its length, so a released stick yields
// no direction. Any other input comes out at length 1, so a diagonal is no faster than a straight
// line.
Vector3 unit(const Vector3& v) {
    return v.sqrMagnitude() > 1e-12f ? v.normalized() : Vector3{};
}

}  // namespace

// --- The hit event ------------------------------------------------------------------------------

int PlayerHitEvent::subscribe(PlayerHit listener) {
    // The id stored with the listener is the one returned; the counter moves on only afterwards,
    // so ids are not reused after an unsubscribe.
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void PlayerHitEvent::unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void PlayerHitEvent::raise(float hundreds) const {
    // A listener may unsubscribe while it is called: call a copy.
    const auto listeners = listeners_;
    // Because the copy is walked, a listener removed during this round is still called in it, and
    // one added during it waits for the next.
    for (const auto& [id, fn] : listeners) fn(hundreds);
}

// One event is shared by all player characters and outlives each of them, so a listener that goes
// away must unsubscribe itself.
PlayerHitEvent& playercontroller::OnHit() {
    static PlayerHitEvent event;
    return event;
}

// --- Lifecycle ------------------------------------------------------------------------------------

const engine::MessageTable* playercontroller::messageTable() const {
    // Built on the first call and shared by all instances. It routes the kDamage message to
    // Damage, so whatever deals a hit need not know this class.
    static const engine::MessageTable table =
        engine::MessageTable::of<playercontroller>({{kDamage, &playercontroller::Damage}});
    return &table;
}

void playercontroller::onCreate() {
    controller_ = gameObject().getComponent<engine::CharacterController>();
    rotate_ = gameObject().getComponent<playerrotate>();
    selector_ = gameObject().getComponent<weaponselector>();
}

void playercontroller::onStart() {
    speed_ = normalspeed;
    targetCameraHeight_ = camerahighposition;
    smoothedCameraHeight_ = camerahighposition;
    // Components added after this one are there by now.
    if (!controller_) controller_ = gameObject().getComponent<engine::CharacterController>();
    if (!rotate_) rotate_ = gameObject().getComponent<playerrotate>();
    if (!selector_) selector_ = gameObject().getComponent<weaponselector>();
}

engine::CharacterController* playercontroller::capsule() const {
    return controller_.get();
}

// Collected anew on each call, so a change of weaponroot or head takes effect at once. Holders
// that are empty or have no Animator are left out.
std::vector<engine::Animator*> playercontroller::animators() const {
    std::vector<engine::Animator*> out;
    for (const auto* holder : {&weaponroot, &head}) {
        if (engine::GameObject* o = holder->get())
            if (auto* a = o->getComponent<engine::Animator>()) out.push_back(a);
    }
    return out;
}

// --- The frame ------------------------------------------------------------------------------------

void playercontroller::onUpdate() {
    // die() may run only once: it spawns the corpse and reports the loss.
    if (dead_) return;
    engine::CharacterController* cc = capsule();
    if (cc == nullptr) return;
    const engine::Input& input = engine::Input::current();
    const float dt = engine::Time::deltaTime();
    const float now = engine::Time::time();

    // 1. Heading: the camera's yaw only.
    const float yaw = mycamera ? mycamera->eulerAngles().y : transform().eulerAngles().y;
    // Pitch is left out, so looking up or down neither slows the walk nor lifts the player.
    const Vector3 forward = engine::Quaternion::euler(0.0f, yaw, 0.0f) * Vector3::forward();
    // The heading turned a quarter to the right on the ground plane: forward (0, 0, 1) gives (1,
    // 0, 0).
    const Vector3 right{forward.z, 0.0f, -forward.x};

    // 2. Input and the velocity in the player's own frame.
    const float h = input.getAxisRaw("Horizontal");
    const float v = input.getAxisRaw("Vertical");
    // This frame's move comes later, so the velocity is that of an earlier move. Footsteps, the
    // run decision and the animators all work from it.
    localVelocity_ = transform().inverseTransformDirection(cc->velocity());

    // 3.-4. Ladder or ground.
    if (climbladder && !cc->isGrounded() && canclimb) {
        ladderStep(v);
    } else {
        // Undoes what ladderStep sets, whichever way the ladder was left: by letting go, landing
        // or losing canclimb.
        if (weaponselector* ws = selector_.get()) ws->hideweapons = false;
        if (playerrotate* pr = rotate_.get()) pr->climbing = false;
        groundStep(h, v, right, forward);
    }

    // 5. Death.
    if (hitpoints <= 0.0f) {
        // The character is being destroyed after this call, so the rest of the frame is skipped.
        // Fall damage is dealt further down, so a deadly landing is noticed here on the next
        // update.
        die();
        return;
    }

    // 6. The camera follows the stance: the main camera, while it is the player's own (a cut-scene
    // camera that is main for a while keeps its place).
    engine::Camera* cam = engine::Camera::main();
    if (cam != nullptr && mycamera && &cam->transform() != mycamera.get()) cam = nullptr;
    if (cam != nullptr) {
        // Covers a share of the remaining gap each frame: at 0.02 seconds a frame the share is
        // 0.08, quick at first and slower near the target.
        smoothedCameraHeight_ = engine::mathf::lerp(cam->transform().localPosition().y, targetCameraHeight_,
                                                    kCameraHeightRate * dt);
    }

    // 7. Animators.
    const bool grounded = cc->isGrounded();
    for (engine::Animator* a : animators()) {
        a->setBool("grounded", grounded);
        a->setFloat("speed", localVelocity_.magnitude(), dampTime, kSpeedDampStep);
    }

    // 8. Camera height.
    if (cam != nullptr) {
        Vector3 p = cam->transform().localPosition();
        // Only the height is replaced, so sideways and forward offsets set on the camera elsewhere
        // survive.
        p.y = smoothedCameraHeight_;
        cam->transform().setLocalPosition(p);
    }

    // 9. Move.
    cc->move(moveDirection * dt);

    // 10. Jump-off and landing sounds.
    const bool nowGrounded = cc->isGrounded();
    engine::AudioSource* loopSource = myAudioSource.get();
    engine::AudioSource* shotSource = myAudioSource2.get();
    const float height = transform().position().y;
    // Remembers the highest point since leaving the ground, so a jump adds to the drop: stepping
    // off at 5, rising to 6 and landing at 0 counts as a fall of 6.
    if (!nowGrounded) fallTop_ = prevGrounded_ ? height : std::max(fallTop_, height);
    if (prevGrounded_ && !nowGrounded) {
        if (shotSource && jumpclip) shotSource->playOneShot(jumpclip);
    } else if (!prevGrounded_ && nowGrounded) {
        // A long fall hurts; a ladder lets the player down gently.
        if (const float hurt = fallDamage(fallTop_ - height); hurt > 0.0f && !climbladder) Damage(hurt);
        if ((loopSource == nullptr || !loopSource->isPlaying()) && now > nextLandSound_ && shotSource &&
            landclip)
            shotSource->playOneShot(landclip);
        // Renewed by each landing, even a silent one, so a quick series of small bounces stays
        // quiet until 0.8 seconds pass between two of them.
        nextLandSound_ = now + kLandSoundGap;
    }

    // 11.
    prevGrounded_ = nowGrounded;

    // 12. Regeneration while testing.
    if (testing && hitpoints < kMaxHealth) hitpoints += regen * dt;
}

// Handles both standing and falling, and only fills in moveDirection; onUpdate does the actual
// move. The caller must have checked that the capsule exists. The vertical part of moveDirection
// carries over from frame to frame, while the horizontal part is set afresh each time.
void playercontroller::groundStep(float h, float v, const Vector3& right, const Vector3& forward) {
    engine::CharacterController& cc = *capsule();
    const engine::Input& input = engine::Input::current();
    const float dt = engine::Time::deltaTime();
    const float now = engine::Time::time();
    const Vector3 target = unit(right * h + forward * v);
    engine::AudioSource* loopSource = myAudioSource.get();

    if (cc.isGrounded()) {
        airTime_ = 0.0f;
        if (input.getButtonDown("Crouch")) crouchcheck();
        const float height = crouching ? crouchHeight : normalHeight;
        // The capsule is touched only when the stance has changed. Its centre sits at half the
        // height, so the bottom stays at the object's origin: a height of 2 puts the centre at 1,
        // and crouching lowers the top, not the feet.
        if (height != appliedHeight_) {
            cc.setHeight(height);
            cc.setCenter({0.0f, height * 0.5f, 0.0f});
            appliedHeight_ = height;
        }
        // These are refreshed only on the ground; in the air they keep the values of the last
        // grounded frame.
        canrun = canrun2_ = canclimb = !crouching;
        targetCameraHeight_ = crouching ? cameralowposition : camerahighposition;

        if (input.getButton("Jump") && now > nextjump) {
            nextjump = now + jumpinterval;
            moveDirection.y = jumpHeight;
            if (loopSource && jumpclip) loopSource->playOneShot(jumpclip);
            for (engine::Animator* a : animators()) a->setBool("jump", true);
            // Called only while crouching, so here the toggle can only stand the player up, and it
            // does nothing if there is no room.
            if (crouching) crouchcheck();
        } else {
            for (engine::Animator* a : animators()) a->setBool("jump", false);
        }
        footsteps();
    } else {
        airTime_ += dt;
        moveDirection.y -= gravity * dt;
        // Pushed forward on each airborne frame, so the jump interval effectively counts from
        // landing. Without this, holding the button could start another jump the moment the ground
        // is touched.
        nextjump = now + jumpinterval;
        if (loopSource) loopSource->pause();
    }

    // Running: the run button, room to run, and moving forward.
    if (input.getButton("Fire2") && canrun && canrun2_ && localVelocity_.z > kRunForwardSpeed) {
        // Forward is measured in the player's own frame, so running backwards or purely sideways
        // is refused, and a run begins only once the player is already moving.
        running = true;
        speed_ = runspeed;
    } else {
        running = false;
        speed_ = crouching ? crouchspeed : normalspeed;
    }

    if (respondstoInput) {
        moveDirection.x = target.x * speed_;
        moveDirection.z = target.z * speed_;
    } else {
        // Only the horizontal part is cleared, so a player whose input is cut off in mid-air still
        // falls.
        moveDirection.x = 0.0f;
        moveDirection.z = 0.0f;
    }
}

// Runs before the run decision in groundStep, so speed_ is still the previous one. Since speed_ is
// copied from the speed fields, comparing it with them exactly is sound as long as those fields
// have not changed since.
void playercontroller::footsteps() {
    engine::AudioSource* src = myAudioSource.get();
    // The level's end switches every source off; the steps stay silent from then on.
    if (src == nullptr || !src->isActiveAndEnabled()) return;
    // Compares the real speed with the chosen one, so pushing against a wall makes no steps. At a
    // chosen speed of 5, moving at 0.4 gives 0.08, below the 0.1 limit, and the loop pauses.
    const float ratio = speed_ > 0.0f ? localVelocity_.magnitude() / speed_ : 0.0f;
    if (ratio < kFootstepRatio) {
        src->pause();
        return;
    }
    const engine::AudioClipPtr& held = src->clip();
    // The clip follows the speed of the last frame; setting the clip it already holds would
    // restart it, so it changes only when it differs.
    if (speed_ == runspeed) {
        if ((held == walkloop || held == crouchloop) && held != runloop) src->setClip(runloop);
    } else if (speed_ != crouchspeed) {
        if (held != walkloop) src->setClip(walkloop);
    } else if ((held == walkloop || held == runloop) && held != crouchloop) {
        src->setClip(crouchloop);
    }
    if (!src->isPlaying()) {
        src->loop = true;
        src->play();
    }
}

// Replaces the whole of moveDirection, so no gravity acts during the climb and any earlier fall
// speed is dropped. Sound follows the real speed as in footsteps, but a climber at rest stops the
// loop.
void playercontroller::ladderStep(float v) {
    if (weaponselector* ws = selector_.get()) ws->hideweapons = true;
    airTime_ = 0.0f;
    crouching = false;
    if (engine::AudioSource* src = myAudioSource.get(); src != nullptr && src->isActiveAndEnabled()) {
        const float ratio = speed_ > 0.0f ? localVelocity_.magnitude() / speed_ : 0.0f;
        if (ratio >= kFootstepRatio) {
            if (src->clip() != climbloop) src->setClip(climbloop);
            src->loop = true;
            if (!src->isPlaying()) src->play();
        } else {
            src->stop();
        }
    }
    const Vector3 toLadder = ladderposition - transform().position();
    // Draws the climber to the anchor that Ladder keeps up to date. Within 0.05 the pull is zero,
    // otherwise a unit-length pull would keep throwing the player from one side of the anchor to
    // the other.
    const Vector3 pull = toLadder.magnitude() > kLadderReach ? toLadder.normalized() : Vector3{};
    if (playerrotate* pr = rotate_.get()) {
        pr->climbing = true;
        pr->ladderforward = ladderforward;
    }
    // The stick gives only the direction: 0.3 climbs as fast as 1, and a negative value goes down.
    // With no input and no pull the result is zero, so the player hangs still.
    moveDirection = (unit(climbdirection * v) + pull) * climbspeed;
}

void playercontroller::die() {
    dead_ = true;
    if (engine::AudioSource* src = myAudioSource2.get(); src && deathSound) src->playOneShot(deathSound);
    if (Deadplayer) {
        // The corpse copies this character's place and rotation, so it must be made before the
        // object is destroyed at the end.
        engine::GameObject& corpse = Deadplayer(gameObject().scene());
        corpse.transform().setPositionAndRotation(transform().position() + Vector3{0.0f, kCorpseRaise, 0.0f},
                                                  transform().rotation());
    }
    GameManager::Instance().GameStatus = GameManager::kLoose;
    if (LevelManager* lm = LevelManager::Instance()) {
        // The loss and its reason are recorded before the level check is asked for.
        lm->ReportLoss(LossReason::PlayerKilled);
        lm->OnLevelCheck();
    }
    world().destroy(gameObject());
}

// --- Operations -----------------------------------------------------------------------------------

void playercontroller::crouchcheck() {
    engine::PhysicsWorld& physics = world().service<engine::PhysicsWorld>();
    // Brings the physics world up to date with transforms changed since its last step, so the ray
    // does not test old positions.
    physics.syncTransforms();
    const auto hits = physics.raycastAll(transform().position(), Vector3::up(), kCrouchRayLength, mask,
                                         engine::QueryTriggerInteraction::Ignore);
    // The ray starts inside the player's own capsule: only what is above counts.
    const bool blocked = std::any_of(hits.begin(), hits.end(), [this](const engine::RaycastHit& hit) {
        return hit.collider != nullptr && &hit.collider->gameObject() != &gameObject();
    });
    if (blocked) return;
    // The ray sees the middle of the capsule only; standing up also needs the whole capsule to fit.
    if (crouching) {
        if (engine::CharacterController* cc = capsule(); cc != nullptr && !cc->fitsHeight(normalHeight))
            return;
    }
    crouching = !crouching;
}

float playercontroller::fallDamage(float metres) {
    // A drop of exactly kSafeDrop costs nothing, and one two metres longer costs 2 *
    // kFallDamagePerMetre. A landing above the take-off point gives a negative drop and also costs
    // nothing.
    return metres > kSafeDrop ? (metres - kSafeDrop) * kFallDamagePerMetre : 0.0f;
}

// Serves both hits arriving as messages and falls. Invulnerability ends it before any effect, so
// there is no kick, sound or event either. It does not kill: hitpoints may drop below zero, and
// the next onUpdate acts on that.
void playercontroller::Damage(float damage) {
    if (invulnerable) return;
    // A third of the damage becomes the kick, so 30 points turn the view by 10 degrees.
    if (engine::GameObject* cam = recoilCamera.get()) cam->transform().sendMessage(kDoRecoil, damage / 3.0f);
    if (engine::ParticleSystem* fx = DamageParticals.get()) fx->play();
    engine::AudioSource* loopSource = myAudioSource.get();
    const bool footstepsPlaying = loopSource != nullptr && loopSource->isPlaying();
    // Two clips are the minimum because the draw leaves entry 0 out; with one there would be
    // nothing to pick.
    if (!footstepsPlaying && hitpoints >= 0.0f && hurtsounds.size() >= 2) {
        const int n = static_cast<int>(hurtsounds.size());
        const auto pick = static_cast<size_t>(engine::Random::range(1, n));
        if (engine::AudioSource* src = myAudioSource2.get()) {
            // A pitch between 0.9 and 1.0 makes repeated clips sound less alike.
            src->setPitch(0.9f + 0.1f * engine::Random::value());
            src->playOneShot(hurtsounds[pick]);
        }
        // The sound just played waits at entry 0, where it cannot be picked next time.
        std::swap(hurtsounds[pick], hurtsounds[0]);
    }
    hitpoints -= damage;
    if (LevelManager* lm = LevelManager::Instance()) {
        if (engine::Image* bar = lm->Game_Elements.healthBar.get())
            bar->setFillAmount(hitpoints <= 0.0f ? 0.0f : hitpoints / kMaxHealth);
    }
    // Listeners get the raw value in hundreds: 450 arrives as 4.5, and -50 as -0.5, unlike the
    // bar, which stops at zero.
    if (!OnHit().empty()) OnHit().raise(hitpoints / 100.0f);
}

// Applies no ceiling: 800 plus 225 becomes 1025, so a caller that must respect full health has to
// trim the amount first.
void playercontroller::AddHealth(int amount) {
    hitpoints += static_cast<float>(amount);
    if (!OnHit().empty()) OnHit().raise(hitpoints / 100.0f);
}

}  // namespace patrol
