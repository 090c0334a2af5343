/*
 * Fires a ray weapon in a small world and checks what a call to fire() does to the things ahead of
 * the barrel: damage, impact effects, a push and the crosshair kick. Each test builds a Range,
 * adds its objects, calls settle() and then fires. Results are read from the targets' DamageLog,
 * from the firer's lastShot() and from the return value of fire(), which is the number of rays
 * that hit something.
 */
#include "platform/packages/weaponkit/ray_firer.hpp"

#include <gtest/gtest.h>

#include "kit_scene.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/rigidbody.hpp"

using namespace engine;
using namespace engine::weaponkit;
using kit_scene::DamageLog;

namespace {

// The barrel stays unturned at the origin and shoots along +z. With a fixed seed and no inaccuracy
// a shot runs straight down that axis unless a test asks for spread.
struct Range {
    World world;
    RayFirer* firer = nullptr;
    Range() {
        Random::seed(7);
        auto& gun = world.createObject("Barrel");
        firer = &gun.addComponent<RayFirer>();
        firer->inaccuracy = 0.0f;
    }
    void settle() { world.runFrames(2); }
};

}  // namespace

TEST(RayFirer, SendsDamageUpwardsFromTheColliderItHitsWithTheHitPoint) {
    Range r;
    // The collider is a child of the soldier: the message climbs to the soldier's log.
    auto& soldier = r.world.createObject("Soldier");
    soldier.transform().setPosition({0, 0, 10});
    auto& soldierLog = soldier.addComponent<DamageLog>();
    auto& part = r.world.createObject("Chest", &soldier);
    part.transform().setLocalPosition({0, 0, 0});
    part.addComponent<BoxCollider>().setSize({1, 1, 1});
    auto& partLog = part.addComponent<DamageLog>();
    r.settle();
    r.firer->damage = 42.0f;
    EXPECT_EQ(r.firer->fire(), 1);
    ASSERT_EQ(soldierLog.amounts.size(), 1u);
    EXPECT_FLOAT_EQ(soldierLog.amounts[0], 42.0f);
    // The struck object's own log hears the message too, so the climb does not stop at the first
    // listener.
    ASSERT_EQ(partLog.amounts.size(), 1u);
    ASSERT_TRUE(soldierLog.points[0].has_value());
    // The box is 1 deep around z = 10, so the ray meets its near face at 10 - 0.5 = 9.5.
    EXPECT_NEAR(soldierLog.points[0]->z, 9.5f, 1e-3f);
    // Outside a delivery there is no hit point to read.
    EXPECT_FALSE(HitReport::of(r.world).point.has_value());
}

TEST(RayFirer, MissesWhatIsBeyondRangeOrOffItsMask) {
    Range r;
    auto& far = kit_scene::target(r.world, "Far", {0, 0, 30});
    auto& friendly = kit_scene::target(r.world, "Friend", {0, 0, 5}, 8);
    r.settle();
    r.firer->range = 20.0f;
    // Friend stands at z = 5, in front of Far, so the later hit on Far also proves that a masked
    // layer lets the ray through.
    r.firer->mask = ~layerBit(8);
    EXPECT_EQ(r.firer->fire(), 0);
    r.firer->range = 100.0f;
    EXPECT_EQ(r.firer->fire(), 1);
    EXPECT_TRUE(friendly.amounts.empty());
    EXPECT_EQ(far.amounts.size(), 1u);
    EXPECT_FALSE(r.firer->lastShot()[0].hitObject.get() == nullptr);
}

TEST(RayFirer, EveryProjectileOfAShotCastsItsOwnRay) {
    Range r;
    auto& wall = kit_scene::target(r.world, "Wall", {0, 0, 10}, 0, {20, 20, 1});
    r.settle();
    r.firer->projectilecount = 8;
    r.firer->inaccuracy = 0.1f;
    r.firer->damage = 10.0f;
    EXPECT_EQ(r.firer->fire(), 8);
    EXPECT_FLOAT_EQ(wall.total(), 80.0f);
    ASSERT_EQ(r.firer->lastShot().size(), 8u);
    // The spread bends the rays: not all land on one point.
    EXPECT_NE(r.firer->lastShot()[0].point, r.firer->lastShot()[1].point);
    for (const auto& ray : r.firer->lastShot()) {
        // The wall's face is 9.5 away, so 1.2 sideways allows a slope of about 0.126, a little
        // more than the inaccuracy of 0.1.
        EXPECT_LE(std::fabs(ray.point.x), 1.2f);
        EXPECT_LE(std::fabs(ray.point.y), 1.2f);
    }
}

TEST(RayFirer, RefusesToFireWhilePaused) {
    Range r;
    auto& t = kit_scene::target(r.world, "Target", {0, 0, 5});
    r.settle();
    // A scale of 0.05 already counts as paused; it need not be zero. The scale is static and
    // outlives the Range, so it is put back before the test ends.
    Time::setTimeScale(0.05f);
    EXPECT_EQ(r.firer->fire(), 0);
    Time::setTimeScale(1.0f);
    EXPECT_TRUE(t.amounts.empty());
    EXPECT_EQ(r.firer->shotsFired(), 0);
}

TEST(RayFirer, PlacesTheImpactEffectOfTheHitObjectsTag) {
    Range r;
    int metal = 0, other = 0;
    Vector3 at;
    r.firer->impactEffects.push_back(
        {"Metal", [&](World& w, const Vector3& p, const Quaternion&) -> GameObject& {
             ++metal;
             at = p;
             return w.createObject("Sparks");
         }});
    r.firer->defaultImpact = [&](World& w, const Vector3&, const Quaternion&) -> GameObject& {
        ++other;
        return w.createObject("Dust");
    };
    auto& car = kit_scene::box(r.world, "Car", {0, 0, 6}, {2, 2, 2});
    car.setTag("Metal");
    r.settle();
    r.firer->fire();
    // Clears the line to the untagged wall behind, so the second shot has to fall back to
    // defaultImpact.
    car.setActive(false);
    kit_scene::box(r.world, "Wall", {0, 0, 12}, {4, 4, 1});
    r.settle();
    r.firer->fire();
    EXPECT_EQ(metal, 1);
    EXPECT_EQ(other, 1);
    EXPECT_NEAR(at.z, 5.0f, 0.05f);
}

TEST(RayFirer, PushesTheBodyItHitsAlongTheRay) {
    Range r;
    auto& crate = kit_scene::box(r.world, "Crate", {0, 0, 8}, {1, 1, 1});
    auto& body = crate.addComponent<Rigidbody>();
    // Without gravity the shot is what gives the crate its speed, and a few frames let the physics
    // step turn the push into velocity.
    body.useGravity = false;
    r.settle();
    r.firer->force = 500.0f;
    r.firer->fire();
    r.world.runFrames(3);
    EXPECT_GT(body.velocity().z, 1.0f);
}

TEST(RayFirer, KicksTheCrosshairAndEasesItBack) {
    Range r;
    auto& aim = r.world.createObject("Crosshair");
    r.firer->crosshair = &aim;
    r.settle();
    r.firer->fire();
    EXPECT_FLOAT_EQ(aim.transform().localScale().x, 1.5f);
    r.world.runFor(1.0f);
    EXPECT_FLOAT_EQ(aim.transform().localScale().x, 1.0f);
}
