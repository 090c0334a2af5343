// The grenade thrower and its projectile, the melee weapon and ammunition pickups.
#include <gtest/gtest.h>

#include "kit_scene.hpp"
#include "platform/animation/animation.hpp"
#include "platform/packages/weaponkit/ammo_pickup.hpp"
#include "platform/packages/weaponkit/detail/projectile.hpp"
#include "platform/packages/weaponkit/grenade_thrower.hpp"
#include "platform/packages/weaponkit/melee_weapon.hpp"
#include "platform/physics/character_controller.hpp"

using namespace engine;
using namespace engine::weaponkit;
using kit_scene::DamageLog;

namespace {

// A world with one wide ground box whose top face lies at y = 0 (centre -0.5, height 1), plus a
// record of the blasts in it. Tests hand blast() to a weapon or projectile, run the world, then
// read how many explosions were spawned and where the latest one was.
struct Yard {
    World world;
    int explosions = 0;
    Vector3 blastAt;
    Yard() { kit_scene::box(world, "Ground", {0, -0.5f, 0}, {200, 1, 200}); }
    // The returned factory captures this Yard by pointer, so the Yard must stay alive and in place
    // for as long as a thrower or projectile can still call it.
    ObjectFactory blast() {
        return [this](World& w, const Vector3& at, const Quaternion&) -> GameObject& {
            ++explosions;
            blastAt = at;
            return w.createObject("Explosion");
        };
    }
};

}  // namespace

TEST(GrenadeThrower, ThrowsAnArcThatBouncesAndExplodesWhenTheFuseRunsOut) {
    Yard y;
    auto& hand = y.world.createObject("Hand");
    hand.transform().setPosition({0, 1.5f, 0});
    auto& thrower = hand.addComponent<GrenadeThrower>();
    thrower.releaseDelay = 0.0f;
    thrower.fuse = 3.0f;
    thrower.explosion = y.blast();
    y.world.runFrames(2);
    // With a release delay of zero the grenade leaves the hand inside this call, which is why
    // thrown() is checked without running a frame first.
    hand.transform().sendMessage(kThrowStuff);
    ASSERT_EQ(thrower.thrown(), 1);
    // A plain pointer is enough until the fuse ends. After the blast it dangles, so the last check
    // asks lastGrenade() again instead of using it.
    GameObject* grenade = thrower.lastGrenade().get();
    ASSERT_NE(grenade, nullptr);
    float highest = 0.0f;
    // 90 frames are 1.5 s, half of the 3 s fuse: long enough to rise, fall and bounce, and too
    // short for the blast.
    for (int i = 0; i < 90; ++i) {
        y.world.runFrames(1);
        highest = std::max(highest, grenade->transform().position().y);
    }
    EXPECT_GT(highest, 2.0f);  // the lift carries it up before it falls
    auto* p = grenade->getComponent<Projectile>();
    ASSERT_NE(p, nullptr);
    EXPECT_GE(p->bounces(), 1);
    EXPECT_GE(grenade->transform().position().y, 0.0f);  // on the ground, not through it
    EXPECT_EQ(y.explosions, 0);
    // Brings the total to about 3.7 s, past the 3 s fuse.
    y.world.runFor(2.2f);
    EXPECT_EQ(y.explosions, 1);
    EXPECT_EQ(thrower.lastGrenade().get(), nullptr);  // gone with its blast
    // The hand is not turned, so the throw goes towards +z. The blast must be well down range and
    // near the ground, not back at the hand.
    EXPECT_GT(y.blastAt.z, 5.0f);
    EXPECT_LT(y.blastAt.y, 0.5f);
}

TEST(GrenadeThrower, TakesOneGrenadePerThrowAndThrowsNothingWhenNoneIsLeft) {
    Yard y;
    auto& hand = y.world.createObject("Hand");
    hand.transform().setPosition({0, 1.5f, 0});
    auto& inventory = y.world.createObject("Player").addComponent<kit_scene::FakeInventory>();
    inventory.grenades = 1;
    auto& thrower = hand.addComponent<GrenadeThrower>();
    thrower.inventory = &inventory;
    // The delay splits a throw in two: the clip starts at once, the grenade leaves 0.2 s later.
    // Running 0.3 s covers the delay.
    thrower.releaseDelay = 0.2f;
    thrower.explosion = y.blast();
    auto& anim = hand.addComponent<Animation>();
    anim.addClip(makeAnimationClip("throw", 0.8f));
    y.world.runFrames(1);
    thrower.throwstuff();
    EXPECT_TRUE(anim.isPlaying("throw"));
    EXPECT_EQ(thrower.thrown(), 0);  // released a moment into the throw
    y.world.runFor(0.3f);
    EXPECT_EQ(thrower.thrown(), 1);
    EXPECT_EQ(inventory.grenades, 0);
    // The inventory now refuses takeGrenade(). The wait is as long as for the first throw, so a
    // grenade merely on its way would show up in the count.
    thrower.throwstuff();
    y.world.runFor(0.3f);
    EXPECT_EQ(thrower.thrown(), 1);
}

TEST(Projectile, ARocketExplodesOnTheFirstThingItTouches) {
    Yard y;
    kit_scene::box(y.world, "Wall", {0, 1, 20}, {10, 4, 1});
    auto& rocket = y.world.createObject("Rocket");
    rocket.transform().setPosition({0, 1, 0});
    y.world.runFrames(1);
    auto& p = rocket.addComponent<Projectile>();
    p.gravity = 0.0f;
    p.velocity = {0, 0, 40};
    p.explodeOnImpact = true;
    // Far longer than the 1 s run, so the blast can only come from the impact.
    p.fuse = 10.0f;
    p.explosion = y.blast();
    // Copied now because the projectile is destroyed together with the rocket, and p must not be
    // read after the run.
    const float radius = p.radius;
    Ref<GameObject> alive(&rocket);
    y.world.runFor(1.0f);
    EXPECT_EQ(y.explosions, 1);
    EXPECT_EQ(alive.get(), nullptr);  // gone with its blast
    // The wall's near face is at 20 - 0.5 = 19.5, and the rocket's centre stops one radius short
    // of it. At 40 m/s a frame covers about 0.67 m, so a tolerance of 0.05 demands the point of
    // contact, not the position at a frame's end.
    EXPECT_NEAR(y.blastAt.z, 19.5f - radius, 0.05f);
}

TEST(MeleeWeapon, StrikesWhatIsInFrontOncePerObjectAndNothingBehind) {
    Yard y;
    auto& front = y.world.createObject("Front");
    front.transform().setPosition({0, 1, 1.2f});
    auto& frontLog = front.addComponent<DamageLog>();
    // The colliders sit on child objects while the log sits on the parent, so damage is recorded
    // only if it is passed up the hierarchy.
    for (int i = 0; i < 2; ++i) {
        auto& part = y.world.createObject("Part" + std::to_string(i), &front);
        part.transform().setLocalPosition({0, 0.3f * static_cast<float>(i), 0});
        part.addComponent<SphereCollider>().setRadius(0.3f);
    }
    // As far from the blade as Front but on the other side, so direction alone rules it out. Far
    // lies straight ahead, so there it is distance.
    auto& behind = kit_scene::target(y.world, "Behind", {0, 1, -1.2f});
    auto& far = kit_scene::target(y.world, "Far", {0, 1, 6});
    auto& blade = y.world.createObject("Blade");
    blade.transform().setPosition({0, 1, 0});
    auto& melee = blade.addComponent<MeleeWeapon>();
    melee.damage = 100.0f;
    y.world.runFrames(2);
    blade.transform().sendMessage(kMelee);
    EXPECT_TRUE(frontLog.amounts.empty());  // the blow lands a moment into the swing
    y.world.runFor(0.3f);
    EXPECT_EQ(melee.strikes(), 1);
    // Two colliders of one soldier: one blow each, and both climb to the soldier.
    EXPECT_EQ(frontLog.amounts.size(), 2u);
    EXPECT_TRUE(behind.amounts.empty());
    EXPECT_TRUE(far.amounts.empty());
}

TEST(AmmoPickup, GivesItsRoundsToTheCollectorsGunsOnceAndIgnoresOthers) {
    struct Gun final : Behaviour {
        int rounds = 0;
        void pickAmmo(int n) { rounds += n; }
        const MessageTable* messageTable() const override {
            static const MessageTable table = MessageTable::of<Gun>({{kPickAmmo, &Gun::pickAmmo}});
            return &table;
        }
    };
    Yard y;
    // The gun hangs under the camera, a sibling of the player. The pickup therefore has to reach
    // guns outside the collector's own children, through the shared rig.
    auto& rig = y.world.createObject("Rig");
    auto& player = y.world.createObject("Player", &rig);
    player.setTag("Player");
    player.transform().setPosition({0, 0.1f, 0});
    auto& cc = player.addComponent<CharacterController>();
    cc.setCenter({0, 1, 0});
    auto& camera = y.world.createObject("Camera", &rig);
    auto& gun = y.world.createObject("Gun", &camera).addComponent<Gun>();
    auto& dog = y.world.createObject("Dog");
    dog.transform().setPosition({10, 0.1f, 0});
    dog.addComponent<CharacterController>().setCenter({0, 1, 0});
    auto makeBox = [&](Vector3 at) -> AmmoPickup& {
        auto& o = y.world.createObject("Ammo");
        o.transform().setPosition(at);
        // As a trigger the box lets the controllers walk through it and still reports them.
        o.addComponent<BoxCollider>().setTrigger(true);
        auto& a = o.addComponent<AmmoPickup>();
        a.amount = 30;
        return a;
    };
    // Held through Ref because a collected pickup is destroyed; get() then gives null instead of a
    // dangling pointer.
    Ref<AmmoPickup> forPlayer(&makeBox({0, 1, 3}));
    Ref<AmmoPickup> forDog(&makeBox({10, 1, 3}));
    y.world.runFrames(2);
    // 40 moves of 0.1 carry both walkers 4 m, past the centres of their boxes at z = 3. The dog
    // walks the same way but has no Player tag.
    for (int i = 0; i < 40; ++i) {
        cc.move({0, 0, 0.1f});
        dog.getComponent<CharacterController>()->move({0, 0, 0.1f});
        y.world.runFrames(1);
    }
    EXPECT_EQ(gun.rounds, 30);
    EXPECT_EQ(forPlayer.get(), nullptr);
    ASSERT_NE(forDog.get(), nullptr);
    EXPECT_FALSE(forDog->collected());
}
