#pragma once
// One hand-held gun of the on-foot player. Each gun of the inventory is an object under the
// player's first-person rig with its own `genericShooter`, animations (ready, fire, reload,
// hide), sounds, magazine and reserve. Only the gun the inventory has drawn runs. It reads the
// fire, aim, reload, grenade and melee buttons, moves between its rest, aim, run and put-away
// poses, narrows both cameras' fields of view while aiming, fires through the weapon kit's
// ray-firing component, counts rounds, reloads, ejects shells, flashes the muzzle and starts
// the grenade throw and the melee strike.
//
// The rate of fire is the length of the fire animation over `fireAnimSpeed`: a shot is refused
// while any animation of the gun plays. A reload drops the rounds left in the magazine. A gun
// whose magazine and reserve both ran dry can neither fire nor reload until ammunition is
// picked up; then it reloads and fires again.
#include "platform/animation/animation_clip.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"
#include "platform/packages/weaponkit/object_factory.hpp"

namespace engine {
class Animation;
class AudioSource;
class Camera;
class ParticleSystem;
namespace weaponkit {
class RayFirer;
}
}  // namespace engine

namespace patrol {

class CameraManager;
class playercontroller;
class weaponselector;

class genericShooter final : public engine::Behaviour {
public:
    // --- Tuning ------------------------------------------------------------------------------
    float speed = 1.0f;
    float aimFOV = 45.0f;
    float normalFOV = 65.0f;
    float weaponnormalFOV = 32.0f;
    float weaponaimFOV = 20.0f;
    int projectilecount = 1;
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    float force = 500.0f;
    float damage = 50.0f;
    float range = 100.0f;
    float fireAnimSpeed = 1.1f;
    int ammo = 200;
    int currentammo = 20;
    int clipSize = 20;
    float runXrotation = 20.0f;
    float runYrotation = 0.0f;
    engine::Vector3 runposition;
    float shellejectdelay = 0.1f;

    // --- Poses and references (scene data) ------------------------------------------------
    engine::Vector3 normalposition, aimposition, retractPos;
    engine::Ref<engine::AudioSource> myAudioSource, fireAudioSource;
    engine::AudioClipPtr emptySound, fireSound, readySound, reloadSound;
    engine::AnimationClipPtr fireAnim, reloadAnim, readyAnim, hideAnim;
    /// Builds one ejected shell (with a rigid body) at a pose.
    engine::weaponkit::ObjectFactory shell;
    engine::Ref<engine::Transform> shellPos;
    engine::Ref<engine::GameObject> muzzle;
    engine::Ref<engine::ParticleSystem> muzzlesmoke;
    engine::Ref<engine::GameObject> clipShell;
    engine::Ref<engine::Camera> weaponcamera;
    engine::Ref<engine::GameObject> grenadethrower, meleeweapon;
    engine::Ref<engine::GameObject> rayfirer;
    engine::Ref<engine::GameObject> player;

    // --- Messages ----------------------------------------------------------------------------
    /// The gun is drawn: the draw sequence.
    void doNormal();
    /// The gun is put away: its hide animation.
    void doRetract();
    /// Rounds picked up join the reserve.
    void pickAmmo(int rounds);

    /// One shot, when the gun may fire.
    void Fire();
    /// Starts a reload when none runs, no animation plays and reloading is allowed.
    void reload();

    bool isReloading() const { return isreloading_; }
    bool canFire() const { return canfire_; }
    bool canReload() const { return canreload_; }
    bool isRetracted() const { return retract_; }
    float inaccuracy() const { return inaccuracy_; }
    int shotsFired() const { return shots_; }

    void onCreate() override;
    void onStart() override;
    void onDisable() override;
    void onUpdate() override;
    const engine::MessageTable* messageTable() const override;

private:
    void drawSequence();
    void findParts();
    bool animationPlaying() const;
    void play(const engine::AnimationClipPtr& clip, float playbackSpeed = 1.0f);
    float clipLength(const engine::GameObject* holder) const;
    engine::Routine ReloadTimer(float length);
    engine::Routine MagazineHiding(float seconds);
    engine::Routine MuzzleFlash();
    engine::Routine ShellEjection(float delay);
    engine::Routine ThrowSequence();
    engine::Routine MeleeSequence();

    engine::Ref<engine::weaponkit::RayFirer> firer_;
    engine::Ref<playercontroller> controller_;
    engine::Ref<weaponselector> selector_;
    engine::Ref<engine::Animation> animation_;

    float inaccuracy_ = 0.02f;
    float mainFovTarget_ = 65.0f;
    engine::Ref<CameraManager> rig_;  // the rig asked for the gun's view
    float weaponFovTarget_ = 32.0f;
    engine::Vector3 wantedTilt_;
    bool canaim_ = true;
    bool canfire_ = true;
    bool canreload_ = true;
    bool retract_ = false;
    bool isreloading_ = false;
    bool reloadPending_ = false;
    bool metInventory_ = false;
    int shots_ = 0;
};

}  // namespace patrol
