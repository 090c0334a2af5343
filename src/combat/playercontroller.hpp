#pragma once
// The on-foot player character. Stick input moves it relative to the camera's heading through the
// character-controller capsule; it walks, runs (forward only), crouches, jumps and falls under its
// own gravity, climbs ladders set up by the scene, plays footstep, jump and landing sounds, drives
// the weapon-root and head animators, raises and lowers the camera with the stance, keeps the
// player's health and answers "Damage". When the health runs out the corpse replaces it and the
// level is lost.
#include <functional>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"
#include "platform/physics/physics_layers.hpp"

namespace engine {
class AudioSource;
class Animator;
class CharacterController;
class GameObject;
class ParticleSystem;
class Scene;
class Transform;
}  // namespace engine

namespace patrol {

class playerrotate;
class weaponselector;

/// Listeners of the player's health; the argument is the health in hundreds.
using PlayerHit = std::function<void(float)>;

/// The event every player character raises when its health changes.
class PlayerHitEvent {
public:
    /// Adds a listener; the id removes it again.
    int subscribe(PlayerHit listener);
    void unsubscribe(int id);
    /// Calls every listener (nothing happens without listeners).
    void raise(float hundreds) const;
    bool empty() const { return listeners_.empty(); }

private:
    std::vector<std::pair<int, PlayerHit>> listeners_;
    int nextId_ = 1;
};

class playercontroller final : public engine::Behaviour {
public:
    // --- Tuning ----------------------------------------------------------------------------
    /// When false, horizontal movement is zeroed (gravity and jumping still work).
    bool respondstoInput = true;
    /// Vertical speed given at the start of a jump.
    float jumpHeight = 2.0f;
    /// Seconds after a jump, and after the last airborne frame, before the next jump.
    float jumpinterval = 1.5f;
    /// Game time before which no jump starts.
    float nextjump = 1.2f;
    /// Current health.
    float hitpoints = 900.0f;
    /// Set while an invincibility power-up shields the officer: hits do not hurt him.
    bool invulnerable = false;
    /// Enables health regeneration.
    bool testing = false;
    /// Health regained per second while `testing` is set.
    float regen = 100.0f;
    /// Downward acceleration while airborne.
    float gravity = 20.0f;
    float normalspeed = 4.0f;
    float runspeed = 8.0f;
    float crouchspeed = 1.0f;
    float crouchHeight = 1.0f;
    float normalHeight = 2.0f;
    /// Camera height (local y) standing and crouched.
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    /// Damping time of the animators' "speed" parameter.
    float dampTime = 2.0f;
    float climbspeed = 2.0f;
    bool crouching = false;
    /// True on frames on which the character runs (guns read it).
    bool running = false;
    bool canrun = true;
    /// Cleared while crouched and while a gun reloads.
    bool canclimb = true;
    /// True while the character holds on to a ladder (set by the ladder's trigger).
    bool climbladder = false;
    engine::Vector3 ladderposition;
    engine::Vector3 ladderforward;
    engine::Vector3 climbdirection;
    /// Layers that block standing up (and crouching down).
    engine::LayerMask mask = engine::kDefaultRaycastLayers;
    // Carried by the scene data; the behaviour does not use them.
    float rotatespeed = 4.0f;
    float smoothSpeed = 2.0f;
    float falldamage = 0.0f;
    float falltreshold = 2.0f;

    // --- References (scene data) -------------------------------------------------------------
    /// Its heading steers movement.
    engine::Ref<engine::Transform> mycamera;
    /// Kicked by "dorecoil" when the player is hit.
    engine::Ref<engine::GameObject> recoilCamera;
    /// Builds the corpse that replaces the player.
    std::function<engine::GameObject&(engine::Scene&)> Deadplayer;
    engine::Ref<engine::GameObject> weaponroot;
    engine::Ref<engine::GameObject> head;
    engine::Ref<engine::ParticleSystem> DamageParticals;
    /// Loop source: footsteps and climbing.
    engine::Ref<engine::AudioSource> myAudioSource;
    /// One-shot source: hurt, death, jump-off and landing.
    engine::Ref<engine::AudioSource> myAudioSource2;
    engine::AudioClipPtr walkloop, runloop, crouchloop, climbloop, jumpclip, landclip, deathSound;
    std::vector<engine::AudioClipPtr> hurtsounds;

    /// The move of this frame; its vertical part is the character's own vertical speed.
    engine::Vector3 moveDirection;

    // --- Operations --------------------------------------------------------------------------
    /// Answers the "Damage" message.
    void Damage(float damage);
    /// Adds health without limit (the bar is not updated).
    void AddHealth(int amount);
    /// Toggles the stance when nothing on `mask` is within reach above.
    void crouchcheck();

    /// Raised after every Damage and AddHealth with the health in hundreds, for every listener.
    static PlayerHitEvent& OnHit();

    /// The health the bar is measured against.
    static constexpr float kMaxHealth = 900.0f;
    /// A drop up to this many metres is free (a jump rises under one); each metre beyond hurts,
    /// so a fall from a fourth floor (about 13 m) takes half the health.
    static constexpr float kSafeDrop = 4.0f;
    static constexpr float kFallDamagePerMetre = 50.0f;
    /// What a landing after a drop of `metres` costs.
    static float fallDamage(float metres);
    /// The speed the character moves at this frame.
    float currentSpeed() const { return speed_; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    const engine::MessageTable* messageTable() const override;

private:
    void groundStep(float h, float v, const engine::Vector3& right, const engine::Vector3& forward);
    void ladderStep(float v);
    void footsteps();
    void die();
    std::vector<engine::Animator*> animators() const;
    engine::CharacterController* capsule() const;

    float speed_ = 4.0f;
    float targetCameraHeight_ = 1.75f;
    float smoothedCameraHeight_ = 1.75f;
    engine::Vector3 localVelocity_;
    float nextLandSound_ = 0.0f;
    bool prevGrounded_ = true;
    bool canrun2_ = true;
    float airTime_ = 0.0f;
    float fallTop_ = 0.0f;  // the highest point since the feet left the ground
    bool dead_ = false;
    float appliedHeight_ = -1.0f;
    engine::Ref<engine::CharacterController> controller_;
    engine::Ref<playerrotate> rotate_;
    engine::Ref<weaponselector> selector_;
};

}  // namespace patrol
