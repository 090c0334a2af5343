#pragma once
// The simple enemy soldier: a gunman who stands where the level placed him. While the player is
// within range he turns to the player, raises his gun, fires one hit-scan shot (20 damage, at
// most one shot every 4 s), flashes his muzzle and waits; he takes damage from the player's guns
// and grenades, dies, and reports the kill to the mission script 2 s later.
//
// His shot is cast from the gun at chest height towards the point he faces. He faces the
// player's body (the middle of the player's height): aimed where the facing of the original
// layout pointed, 3 m above the player's feet, the shot passed over the head of any player on the
// same ground and could never hit. He turns once a cycle, so a player who keeps moving across his
// line between the turn and the shot makes him miss.
//
// The cool-down is a time stamp, not a routine, and the cycle starts again when his object is
// switched back on: a routine stopped by a deactivation would otherwise leave him cooling down,
// or idle, for good. Trigger volumes (checkpoints, pickups) do not stop his shots.
#include "enemies/floating_health_bar.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace patrol {

class EnemyAi final : public engine::Behaviour {
public:
    static constexpr float kShotDamage = 20.0f;
    static constexpr float kShotRange = 200.0f;
    static constexpr float kShotCoolDown = 4.0f;
    static constexpr float kGunHeight = 1.4f;  ///< where the shot leaves, above his feet
    static constexpr float kAimHeight = 0.9f;  ///< the point of the player he aims at
    static constexpr float kBarHeight = 2.4f;
    static constexpr float kRemovalDelay = 2.0f;

    /// Engagement range: he attacks while the player is at most this far.
    float RemainingDistance = 70.0f;
    float hitPoints = 100.0f;
    float starting_HP = 100.0f;
    float speed = 1.0f;
    float fireFxRandPitch = 0.86f;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::MeshRenderer> muzzleFlash;
    engine::Ref<engine::Image> healthFillHUD;
    engine::Ref<engine::GameObject> HealthCanves;
    engine::AudioClipPtr die;
    engine::AudioClipPtr firesound;

    bool isDying() const { return isDie_; }
    bool coolingDown() const;
    /// Distance to the player at the last look.
    float distance() const { return distance_; }

    /// Damage from the player's guns and explosions (the message "Damage").
    void Damage(float damage);
    /// Fires one shot along his facing and starts the cool-down (the cycle only calls it when cool).
    void Shoot();

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    const engine::MessageTable* messageTable() const override;

private:
    engine::Routine AttackCycle();
    engine::Routine Remove();
    void setMuzzle(bool on);

    engine::Ref<engine::Animator> animator_;
    FloatingHealthBar bar_;
    float distance_ = 0.0f;
    bool isDie_ = false;
    bool started_ = false;
    bool reported_ = false;
    double coolUntil_ = -1.0;  // scaled time at which the gun may fire again (ishit while before)
};

}  // namespace patrol
