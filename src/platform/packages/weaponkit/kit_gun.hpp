#pragma once
// The kit's further gun kinds for the player's weapon list: dual pistols (the two barrels fire
// in turn, no aiming), a shotgun (a spread of pellets per shot), a minigun (spins up before it
// fires, fast), a machine gun (steady automatic fire) and a rocket launcher (a rocket that
// explodes where it strikes). They follow the inventory's contract like the game's own guns:
// they answer "doNormal", "doRetract" and "pickAmmo", report their first reserve, every later
// reserve and the crosshair, and read "Fire1", "Aim" and "Reload" (or the inventory's
// auto-fire); "ThrowGrenade" and "Melee" show the rig's grenade hand or blade for its
// animation, as the game's own guns do. A reload tops the magazine up from the reserve. A gun
// that ran dry reloads as soon as rounds are picked up.
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/packages/weaponkit/object_factory.hpp"
#include "platform/packages/weaponkit/weapon_inventory.hpp"
#include "platform/physics/physics_layers.hpp"

namespace engine {
class AudioSource;
}

namespace engine::weaponkit {

class RayFirer;

enum class GunKind { DualPistol, Shotgun, Minigun, MachineGun, RocketLauncher };

/// The kind's name as content files spell it ("dual_pistol", "shotgun", ...); false if unknown.
bool gunKindFromName(const std::string& name, GunKind& out);
const char* gunKindName(GunKind kind);

class KitGun final : public Behaviour {
public:
    GunKind kind = GunKind::MachineGun;
    Ref<RayFirer> rayfirer;
    Ref<WeaponInventory> inventory;

    float damage = 30.0f;
    float range = 100.0f;
    float force = 300.0f;
    float spreadNormal = 0.06f;
    float spreadAim = 0.02f;
    /// Seconds between shots while fire is held.
    float fireInterval = 0.1f;
    /// Rays per shot (pellets of a shotgun).
    int pellets = 1;
    /// Seconds of holding fire before a minigun fires.
    float spinUp = 0.6f;
    float reloadTime = 1.5f;
    int ammo = 200;
    int currentammo = 30;
    int clipSize = 30;

    /// Muzzles: the second is the left pistol of a pair.
    Ref<GameObject> muzzle;
    Ref<GameObject> muzzle2;
    /// The shot's sound.
    Ref<AudioSource> fireAudio;
    AudioClipPtr fireSound;
    /// The grenade hand and the melee blade of the rig, shown while they are used.
    Ref<GameObject> grenadethrower;
    Ref<GameObject> meleeweapon;
    /// The rocket launcher's rocket and its explosion.
    ObjectFactory rocket;
    ObjectFactory explosion;
    float rocketSpeed = 40.0f;
    LayerMask rocketMask = kDefaultRaycastLayers;

    void doNormal();
    void doRetract();
    void pickAmmo(int rounds);
    /// Fires one shot if the gun can; true when it did.
    bool fireOnce();
    /// Starts a reload if there is room in the magazine and rounds in the reserve.
    bool reload();
    bool isReloading() const { return reloading_; }
    bool isDrawn() const { return drawn_; }
    float spin() const { return spin_; }
    int shots() const { return shots_; }

    void onStart() override;
    void onDisable() override;
    void onUpdate() override;
    const MessageTable* messageTable() const override;

private:
    void finishReload();
    bool canAim() const { return kind != GunKind::DualPistol; }
    void useHand(Ref<GameObject>& hand, MessageName message);
    void handDone();

    bool drawn_ = false;
    bool metInventory_ = false;
    bool reloading_ = false;
    bool retracted_ = false;
    Ref<GameObject> handInUse_;
    float nextShot_ = 0.0f;
    float spin_ = 0.0f;
    int shots_ = 0;
};

}  // namespace engine::weaponkit
