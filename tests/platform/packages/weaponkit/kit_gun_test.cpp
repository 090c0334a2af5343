/*
 * Puts a KitGun in a small armoury and checks firing, reloading, grenades and what the inventory
 * is told. Armoury wires the gun to a RayFirer, a FakeInventory and a wall that logs the damage it
 * takes. Shots come either from scripted buttons, held while the world runs, or from fireOnce,
 * which fires at once without input. Rounds go from the reserve, ammo, to the magazine,
 * currentammo, and from there into shots.
 */
#include "platform/packages/weaponkit/kit_gun.hpp"

#include <gtest/gtest.h>

#include "kit_scene.hpp"
#include "platform/animation/animation.hpp"
#include "platform/core/random.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"

using namespace engine;
using namespace engine::weaponkit;
using kit_scene::FakeInventory;

namespace {

struct Armoury {
    World world;
    ScriptedInput* input = nullptr;
    FakeInventory* inventory = nullptr;
    RayFirer* barrel = nullptr;
    KitGun* gun = nullptr;
    kit_scene::DamageLog* wall = nullptr;

    // The fixed seed makes random results repeat from run to run. The batch lets the gun's fields
    // and links be set before it wakes, and the two frames then let it start and report to the
    // inventory.
    explicit Armoury(GunKind kind) {
        Random::seed(3);
        input = &world.service<ScriptedInput>();
        wall = &kit_scene::target(world, "Wall", {0, 0, 10}, 0, {20, 20, 1});
        inventory = &world.createObject("Player").addComponent<FakeInventory>();
        barrel = &world.createObject("Barrel").addComponent<RayFirer>();
        world.beginBatch();
        auto& o = world.createObject("Gun");
        gun = &o.addComponent<KitGun>();
        gun->kind = kind;
        gun->rayfirer = barrel;
        gun->inventory = inventory;
        gun->clipSize = 5;
        gun->currentammo = 5;
        gun->ammo = 7;
        gun->fireInterval = 0.1f;
        gun->reloadTime = 0.5f;
        gun->damage = 10.0f;
        world.endBatch();
        world.runFrames(2);
    }
};

}  // namespace

TEST(KitGun, MeetsTheInventoryOnceAndReportsMagazineAndCrosshair) {
    Armoury a(GunKind::MachineGun);
    EXPECT_EQ(a.inventory->initCalls, 1);
    EXPECT_EQ(a.inventory->initAmmo, 7);
    EXPECT_EQ(a.inventory->magazine, 5);
    EXPECT_TRUE(a.inventory->crosshair);
    a.gun->gameObject().transform().sendMessage(kDoRetract);
    EXPECT_FALSE(a.inventory->crosshair);
    a.gun->gameObject().transform().sendMessage(kDoNormal);
    // Taking the gun up again brings the crosshair back but must not register it a second time.
    EXPECT_EQ(a.inventory->initCalls, 1);
}

TEST(KitGun, FiresAtItsIntervalAndTopsTheMagazineUpFromTheReserve) {
    Armoury a(GunKind::MachineGun);
    a.input->hold("Fire1", 0.35f);
    a.world.runFor(0.4f);
    EXPECT_EQ(a.gun->shots(), 4);  // at 0, 0.1, 0.2, 0.3 s
    EXPECT_EQ(a.gun->currentammo, 1);
    // A short press is enough to start the reload, which then needs 0.5 s of the 0.6 s run here.
    a.input->hold("Reload", 0.05f);
    a.world.runFor(0.6f);
    // Four rounds go in: the reserve keeps the rest.
    EXPECT_EQ(a.gun->currentammo, 5);
    EXPECT_EQ(a.gun->ammo, 3);
    EXPECT_EQ(a.inventory->reserve, 3);
}

TEST(KitGun, AShotgunShotCastsItsPellets) {
    Armoury a(GunKind::Shotgun);
    a.gun->pellets = 8;
    EXPECT_TRUE(a.gun->fireOnce());
    // Each pellet logs its own hit on the wall, yet the shot costs one round.
    EXPECT_EQ(a.wall->amounts.size(), 8u);
    EXPECT_EQ(a.gun->currentammo, 4);
}

TEST(KitGun, AMinigunSpinsUpBeforeItFires) {
    Armoury a(GunKind::Minigun);
    a.gun->spinUp = 0.5f;
    a.input->hold("Fire1", 0.4f);
    a.world.runFor(0.45f);
    EXPECT_EQ(a.gun->shots(), 0);
    // This hold is shorter than the 0.5 s spin-up, so the gun can fire only because part of the
    // first 0.4 s survives the short release.
    a.input->hold("Fire1", 0.3f);
    a.world.runFor(0.35f);
    EXPECT_GT(a.gun->shots(), 0);
}

TEST(KitGun, DualPistolsFireFromEachMuzzleInTurn) {
    Armoury a(GunKind::DualPistol);
    auto& right = a.world.createObject("Right");
    auto& left = a.world.createObject("Left");
    a.gun->muzzle = &right;
    a.gun->muzzle2 = &left;
    a.gun->fireOnce();
    EXPECT_EQ(a.barrel->currentmuzzle.get(), &right);
    // The second shot follows with no time in between, so fireOnce does not wait for fireInterval.
    a.gun->fireOnce();
    EXPECT_EQ(a.barrel->currentmuzzle.get(), &left);
}

TEST(KitGun, ARocketLauncherLaunchesARocketInsteadOfARay) {
    Armoury a(GunKind::RocketLauncher);
    int blasts = 0;
    // Stands in for the blast effect and counts the calls; the object it returns belongs to the
    // world.
    a.gun->explosion = [&](World& w, const Vector3&, const Quaternion&) -> GameObject& {
        ++blasts;
        return w.createObject("Blast");
    };
    EXPECT_TRUE(a.gun->fireOnce());
    // The wall is unhurt right after the launch because a ray would have hit it at once, while the
    // rocket has yet to fly there.
    EXPECT_TRUE(a.wall->amounts.empty());
    a.world.runFor(0.5f);
    EXPECT_EQ(blasts, 1);
}

TEST(KitGun, AGunRunDryReloadsWhenAmmunitionIsPickedUp) {
    Armoury a(GunKind::MachineGun);
    a.gun->ammo = 0;
    // One second is more than enough for the five rounds at 0.1 s each, and with no reserve the
    // magazine stays empty.
    a.input->hold("Fire1", 1.0f);
    a.world.runFor(1.0f);
    EXPECT_EQ(a.gun->currentammo, 0);
    EXPECT_FALSE(a.gun->fireOnce());
    a.gun->gameObject().transform().sendMessage(kPickAmmo, 20);
    EXPECT_EQ(a.inventory->reserve, 20);
    // No reload button is pressed: the pickup itself starts the reload, and 5 of the 20 rounds go
    // into the magazine.
    a.world.runFor(0.6f);
    EXPECT_EQ(a.gun->currentammo, 5);
    EXPECT_EQ(a.gun->ammo, 15);
    EXPECT_TRUE(a.gun->fireOnce());
}

TEST(KitGun, CannotFireWhileTheCarrierRuns) {
    Armoury a(GunKind::MachineGun);
    a.inventory->running = true;
    a.input->hold("Fire1", 0.3f);
    a.world.runFor(0.3f);
    EXPECT_EQ(a.gun->shots(), 0);
    EXPECT_FALSE(a.inventory->crosshair);
    a.inventory->running = false;
    a.inventory->autoFire = true;  // the game's auto-fire counts as a held trigger
    // The held button has run out by now, so the shot comes from autoFire. 0.05 s is shorter than
    // the interval and allows just one.
    a.world.runFor(0.05f);
    EXPECT_EQ(a.gun->shots(), 1);
}

// The first throw starts near 0 s and the 0.5 s clip has ended by 0.6 s. The press at 0.6 s comes
// too early, and the one at 1.2 s works. Two grenades cover both throws, so the refusal is due to
// time and not to stock.
TEST(KitGun, ThrowsAGrenadeWithTheRigsHandOncePerSecond) {
    Armoury a(GunKind::Shotgun);
    a.inventory->grenades = 2;
    auto& hand = a.world.createObject("GrenadeThrower");
    hand.addComponent<engine::Animation>().clip = makeAnimationClip("throw", 0.5f);
    hand.setActive(false);
    a.gun->grenadethrower = &hand;
    a.input->hold("ThrowGrenade", 0.05f);
    a.world.runFor(0.1f);
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_FALSE(a.gun->fireOnce());  // the hand is busy
    a.world.runFor(0.5f);
    EXPECT_FALSE(hand.activeSelf());
    a.input->hold("ThrowGrenade", 0.05f);
    a.world.runFor(0.1f);
    EXPECT_FALSE(hand.activeSelf());  // within a second of the last throw
    a.world.runFor(0.5f);
    a.input->hold("ThrowGrenade", 0.05f);
    a.world.runFor(0.1f);
    EXPECT_TRUE(hand.activeSelf());
}
