/*
 * Runs one gun from messages and per-frame input. Drawing it reports its rounds to the inventory
 * and restarts an unfinished reload; after that onUpdate turns held buttons into a reload, a hand
 * action, minigun spin or a shot. Shots leave through the RayFirer, or as a Projectile for the
 * rocket launcher. Reloads and hand actions end through delayed calls, so onDisable has to cancel
 * what is pending. The flags for drawn, retracted, reloading and hand in use decide which of these
 * paths is open.
 */
#include "platform/packages/weaponkit/kit_gun.hpp"

#include <algorithm>
#include <string_view>

#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/weaponkit/detail/projectile.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/packages/weaponkit/weapon_messages.hpp"

namespace engine::weaponkit {

namespace {
constexpr std::pair<GunKind, std::string_view> kKindNames[] = {
    {GunKind::DualPistol, "dual_pistol"},
    {GunKind::Shotgun, "shotgun"},
    {GunKind::Minigun, "minigun"},
    {GunKind::MachineGun, "machine_gun"},
    {GunKind::RocketLauncher, "rocket_launcher"},
};

// An axis pushed past a tenth counts as held, so an analogue trigger works like a button.
bool held(const Input& input, std::string_view name) {
    return input.getButton(name) || input.getAxis(name) > 0.1f;
}
}  // namespace

bool gunKindFromName(const std::string& name, GunKind& out) {
    for (const auto& [kind, text] : kKindNames) {
        if (text == name) {
            out = kind;
            return true;
        }
    }
    return false;
}

const char* gunKindName(GunKind kind) {
    // Handing out data() as a C string works because the views in the table span whole literals,
    // which end in a null.
    for (const auto& [k, text] : kKindNames)
        if (k == kind) return text.data();
    return "?";
}

void KitGun::onStart() {
    doNormal();
}

void KitGun::doNormal() {
    retracted_ = false;
    drawn_ = true;
    spin_ = 0.0f;
    // The flag is set once an inventory is there to take the reserve: later draws do not add it
    // twice, and a draw without an inventory leaves it for the next one.
    if (!metInventory_) {
        if (WeaponInventory* inv = inventory.get()) {
            inv->InitCurrentWeaponAmmo(ammo);
            metInventory_ = true;
        }
    }
    if (WeaponInventory* inv = inventory.get()) {
        inv->reportMagazine(currentammo);
        inv->showAIM(true);
    }
    // A reload cut short by putting the gun away starts again; so does one a dry gun now can do.
    if (reloading_ || currentammo <= 0) {
        // reload() refuses while this flag is set, so it has to be cleared first.
        reloading_ = false;
        reload();
    }
}

void KitGun::doRetract() {
    retracted_ = true;
    if (WeaponInventory* inv = inventory.get()) inv->showAIM(false);
}

// reloading_ stays set when the timer is cancelled; that is how the next doNormal knows it must
// start the reload again.
void KitGun::onDisable() {
    drawn_ = false;
    cancelInvoke(&KitGun::finishReload);
    if (handInUse_) handDone();
}

void KitGun::useHand(Ref<GameObject>& hand, MessageName message) {
    GameObject* o = hand.get();
    if (o == nullptr || handInUse_) return;
    handInUse_ = hand;
    o->setActive(true);
    o->transform().broadcastMessage(message);
    const auto* animation = o->getComponent<Animation>();
    // The hand stays out for its clip's length, or one second when it has no clip.
    invoke(&KitGun::handDone, animation != nullptr && animation->clip ? animation->clip->length : 1.0f);
}

void KitGun::handDone() {
    // onDisable can end the action early; a timer left running would then hide the next hand too
    // soon.
    cancelInvoke(&KitGun::handDone);
    if (GameObject* o = handInUse_.get()) o->setActive(false);
    handInUse_.reset();
}

void KitGun::pickAmmo(int rounds) {
    if (rounds <= 0) return;
    ammo += rounds;
    if (WeaponInventory* inv = inventory.get()) inv->UpdateCurrentWeaponAmmo(ammo);
    if (currentammo <= 0 && drawn_) reload();
}

// Rounds move in finishReload, not here, so a reload cancelled halfway costs nothing.
bool KitGun::reload() {
    if (reloading_ || currentammo >= clipSize || ammo <= 0) return false;
    reloading_ = true;
    invoke(&KitGun::finishReload, reloadTime);
    return true;
}

void KitGun::finishReload() {
    // With a clip of 30, 12 rounds loaded and 10 in reserve, min(18, 10) moves 10, leaving 22
    // loaded and none in reserve.
    const int moved = std::min(clipSize - currentammo, ammo);
    currentammo += moved;
    ammo -= moved;
    reloading_ = false;
    if (WeaponInventory* inv = inventory.get()) {
        inv->reportMagazine(currentammo);
        inv->UpdateCurrentWeaponAmmo(ammo);
    }
}

bool KitGun::fireOnce() {
    if (Time::timeScale() < 0.1f || reloading_ || retracted_ || handInUse_ || currentammo <= 0) return false;
    const Input& input = Input::current();
    const bool aiming = canAim() && held(input, "Aim");
    const float spread = aiming ? spreadAim : spreadNormal;
    if (kind == GunKind::RocketLauncher) {
        const Transform& t = transform();
        const GameObject* m = muzzle.get();
        const Vector3 from = m ? m->transform().position() : t.position();
        const RayFirer* barrel = rayfirer.get();
        // The rocket starts at the muzzle but flies where the barrel looks; the gun's own
        // transform stands in for whichever is unset.
        const Vector3 dir = barrel ? barrel->transform().forward() : t.forward();
        GameObject& r =
            rocket ? rocket(world(), from, Quaternion::lookRotation(dir)) : world().createObject("Rocket");
        r.transform().setPosition(from);
        auto& p = r.addComponent<Projectile>();
        p.velocity = dir * rocketSpeed;
        p.gravity = 0.0f;
        // The fuse is the time needed to cover the range: 100 at speed 40 gives 2.5 seconds. The
        // floor of 1 avoids dividing by zero.
        p.fuse = range / std::max(rocketSpeed, 1.0f);
        p.explodeOnImpact = true;
        p.mask = rocketMask;
        p.explosion = explosion;
    } else if (RayFirer* barrel = rayfirer.get()) {
        // The barrel's settings are written before each shot, so changes to the gun's fields count
        // from the next one.
        barrel->inaccuracy = spread;
        barrel->damage = damage;
        barrel->range = range;
        barrel->force = force;
        barrel->projectilecount = std::max(1, pellets);
        // Shots 0, 2, 4 leave the first muzzle and 1, 3, 5 the second; without a second muzzle the
        // first serves for both.
        const bool left = kind == GunKind::DualPistol && shots_ % 2 == 1 && muzzle2;
        barrel->currentmuzzle = left ? muzzle2 : muzzle;
        barrel->fire();
    } else {
        return false;
    }
    if (AudioSource* a = fireAudio.get(); a != nullptr && fireSound) a->playOneShot(fireSound, 1.0f);
    ++shots_;
    --currentammo;
    if (currentammo <= 0) reload();
    return true;
}

void KitGun::onUpdate() {
    WeaponInventory* inv = inventory.get();
    if (inv != nullptr) inv->reportMagazine(currentammo);
    if (!drawn_ || retracted_) return;
    const Input& input = Input::current();
    const bool running = inv != nullptr && inv->carrierRunning();
    if (inv != nullptr) inv->showAIM(!running && !reloading_);
    if (input.getButton("Reload")) reload();
    if (handInUse_) return;  // the hand is busy with a grenade or the blade
    if (input.getButton("ThrowGrenade") && !reloading_ && inv != nullptr && inv->grenadesLeft() > 0 &&
        Time::timeSinceLevelLoad() > inv->lastThrowTime() + 1.0f) {
        inv->setLastThrowTime(Time::timeSinceLevelLoad());
        useHand(grenadethrower, kThrowStuff);
        return;
    }
    if (input.getButton("Melee") && !reloading_) {
        useHand(meleeweapon, kMelee);
        return;
    }
    const bool fire = held(input, "Fire1") || (inv != nullptr && inv->autoFireRequested());
    const float dt = Time::deltaTime();
    if (!fire || running) {
        // Spin drains as fast as it builds: 0.6 seconds of holding and 0.2 of release leave 0.4.
        spin_ = std::max(0.0f, spin_ - dt);
        return;
    }
    if (kind == GunKind::Minigun && spin_ < spinUp) {
        spin_ += dt;
        return;
    }
    const float now = Time::time();
    if (now < nextShot_) return;
    // A refused shot does not start the interval. It counts from this frame, so with 0.1 and
    // frames of 0.03 seconds shots come 0.12 apart.
    if (fireOnce()) nextShot_ = now + fireInterval;
}

const MessageTable* KitGun::messageTable() const {
    static const MessageTable table = MessageTable::of<KitGun>({
        {kDoNormal, &KitGun::doNormal},
        {kDoRetract, &KitGun::doRetract},
        {kPickAmmo, &KitGun::pickAmmo},
    });
    return &table;
}

}  // namespace engine::weaponkit
