/*
 * Puts soldiers and one target on a small walled field and checks how they sense, decide, move,
 * shoot and die. The fixture bakes the navigation mesh, builds the wall and the target, and offers
 * helpers to place things, add a soldier and pass time. Sight, reported noises and squad mates
 * each tell a soldier where the target is; the tests isolate one source by hiding the target or
 * silencing the shots. A soldier's fields are tuned after he is created and before time runs. Hits
 * reach the target as messages, which a counting component tallies.
 */
#include "platform/packages/enemyai/tactical_soldier.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../navigation/nav_test_scenes.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/enemyai/cover_point.hpp"
#include "platform/packages/enemyai/noise_board.hpp"
#include "platform/packages/enemyai/soldier_health.hpp"
#include "platform/packages/enemyai/squad.hpp"
#include "platform/packages/weaponkit/weapon_messages.hpp"
#include "platform/physics/collider.hpp"
#include "support/case_name.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::enemyai::CoverPoint;
using engine::enemyai::NoiseBoard;
using engine::enemyai::SoldierHealth;
using engine::enemyai::Squad;
using engine::enemyai::TacticalSoldier;
using State = TacticalSoldier::State;

/// Counts the "Damage" its object takes.
class Wounds final : public engine::Behaviour {
public:
    float taken = 0.0f;
    int hits = 0;
    void Damage(float amount) {
        taken += amount;
        ++hits;
    }
    // The table ties the message name to the method, so the sender needs to know nothing of this
    // class. It is a static local, built on the first call and shared by all instances.
    const engine::MessageTable* messageTable() const override {
        static const engine::MessageTable table =
            engine::MessageTable::of<Wounds>({{engine::weaponkit::kDamage, &Wounds::Damage}});
        return &table;
    }
};

// A 40 m square of ground with a 3 m wall across the middle along z (x from -1 to 1, z from
// -8 to 8), walkable round its ends; the target is a standing capsule.
class Soldiers : public ::testing::Test {
protected:
    Soldiers() {
        // A fixed seed makes the random draws repeat from run to run, which the hit share test
        // leans on.
        engine::Random::seed(7);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and can't be
        // used in a constructor.
        EXPECT_TRUE(
            world.service<engine::NavMesh>().bake(navtest::groundWithWall(), navtest::smallSettings()).ok);
        // The mesh only shapes the paths; this collider is what blocks the view. Both describe the
        // same wall, so a change to one needs the same change in the other.
        auto& wall = world.createObject("Wall");
        wall.transform().setPosition({0, 1.5f, 0});
        wall.addComponent<engine::BoxCollider>().setSize({2, 3, 16});
        target = &world.createObject("Target");
        auto& capsule = target->addComponent<engine::CapsuleCollider>();
        capsule.setRadius(0.4f);
        capsule.setHeight(1.8f);
        capsule.setCenter({0, 1, 0});
        wounds = &target->addComponent<Wounds>();
        place(*target, {10, 0, 0});
    }
    // A frame runs after the move, so soldiers that already exist get to think once with the
    // target in its new place.
    void place(GameObject& o, Vector3 at) {
        o.transform().setPosition(at);
        world.runFrames(1);
    }
    // The root object carries the agent, the health and the soldier; the capsule and its hit box
    // sit on a child, standing from the ground to 1.8 m. The world owns it all, so the returned
    // reference is good only until the body is removed.
    TacticalSoldier& soldier(const std::string& name, Vector3 at, float yaw, Squad* squad = nullptr) {
        auto& o = world.createObject(name);
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, yaw, 0});
        auto& body = world.createObject("Body", &o);
        auto& box = body.addComponent<engine::CapsuleCollider>();
        box.setRadius(0.4f);
        box.setHeight(1.8f);
        box.setCenter({0, 0.9f, 0});
        body.addComponent<engine::enemyai::HitBox>();
        auto& agent = o.addComponent<engine::NavMeshAgent>();
        // The agent moves the object but leaves its facing alone, since the sight cone turns with
        // that facing.
        agent.updateRotation = false;
        o.addComponent<SoldierHealth>();
        auto& s = o.addComponent<TacticalSoldier>();
        s.target = &target->transform();
        if (squad != nullptr) s.squad = squad;
        return s;
    }
    void run(double seconds) {
        // The small margin absorbs rounding in the summed clock. Without it, 30 frames adding up
        // to a hair under 0.5 s would draw in a 31st.
        const double end = world.clock().time + seconds - 1e-6;
        while (world.clock().time < end) world.runFrames(1);
    }
    engine::World world;
    GameObject* target = nullptr;
    Wounds* wounds = nullptr;
};

struct SightCase {
    std::string name;
    Vector3 soldierAt;
    float yaw;
    Vector3 targetAt;
    float range;
    bool sees;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second `Test` base
// beside the one from the fixture.
class Sight : public Soldiers, public ::testing::WithParamInterface<SightCase> {};

// The cases sit close to the limits: 50 and 60 degrees lie either side of the half cone of 55, and
// a range of 14 falls just short of a target 15 m away. The view past the wall runs along z = 12,
// clear of its end at z = 8.
TEST_P(Sight, SeesOnlyWithinItsConeAndRangeAndPastNoWall) {
    const SightCase& c = GetParam();
    place(*target, c.targetAt);
    TacticalSoldier& s = soldier("Soldier", c.soldierAt, c.yaw);
    s.sightRange = c.range;
    world.runFrames(1);
    EXPECT_EQ(s.canSeeTarget(), c.sees);
}

// The cone is 110 degrees wide: 55 either side of the facing.
INSTANTIATE_TEST_SUITE_P(
    EnemyAi, Sight,
    ::testing::Values(SightCase{"StraightAhead", {10, 0, -10}, 0, {10, 0, 5}, 60, true},
                      SightCase{"Behind", {10, 0, -10}, 180, {10, 0, 5}, 60, false},
                      SightCase{"FiftyDegreesOff", {10, 0, -10}, 50, {10, 0, 5}, 60, true},
                      SightCase{"SixtyDegreesOff", {10, 0, -10}, 60, {10, 0, 5}, 60, false},
                      SightCase{"BeyondRange", {10, 0, -10}, 0, {10, 0, 5}, 14, false},
                      SightCase{"BehindTheWall", {-10, 0, 0}, 90, {10, 0, 0}, 60, false},
                      SightCase{"PastTheEndOfTheWall", {-10, 0, 12}, 90, {10, 0, 12}, 60, true}),
    testing_support::caseName<SightCase>);

TEST_F(Soldiers, ASeenTargetIsEngagedAndShotAt) {
    TacticalSoldier& s = soldier("Soldier", {10, 0, -10}, 0);
    s.hitChance = 1.0f;
    run(1.0);
    EXPECT_EQ(s.state(), State::Engage);
    EXPECT_TRUE(s.seesTarget());
    EXPECT_GE(s.shotsFired(), 1);
    // Each hit the soldier counts must have arrived as one message, and each message takes 20.
    EXPECT_EQ(wounds->hits, s.hits());
    EXPECT_FLOAT_EQ(wounds->taken, 20.0f * static_cast<float>(wounds->hits));
}

TEST_F(Soldiers, AShotWithinReachIsHeardAndWalkedTo) {
    // The wall hides this place from Far; Near has it behind his back. That leaves the noise as
    // the only thing that can rouse either of them.
    place(*target, {-15, 0, -15});  // out of sight, behind the wall
    TacticalSoldier& near = soldier("Near", {-10, 0, 5}, 0);
    TacticalSoldier& far = soldier("Far", {15, 0, 15}, 0);
    run(0.5);
    ASSERT_EQ(near.state(), State::Idle);
    NoiseBoard::report(world, {-12, 1, 12}, 20.0f);  // 7 m from Near, 27 from Far
    run(0.5);
    EXPECT_EQ(near.state(), State::Alert);
    EXPECT_NEAR(near.lastKnownPosition().x, -12.0f, 1e-3f);
    EXPECT_EQ(far.state(), State::Idle);
    run(5.0);
    EXPECT_LT(Vector3::distance(near.transform().position(), {-12, 0, 12}), 2.5f);
}

// He is 3.7 m from a noise that carries 50 m, so only its age can keep him from hearing it.
TEST_F(Soldiers, AnOldNoiseIsNotHeard) {
    TacticalSoldier& s = soldier("Soldier", {-10, 0, 5}, 0);  // the target is behind him
    place(*target, {-15, 0, -15});
    run(0.5);
    NoiseBoard::report(world, {-12, 1, 8}, 50.0f);
    // Switched off before another frame runs, so he has no chance to hear the noise while it is
    // fresh.
    s.gameObject().setActive(false);
    run(NoiseBoard::kMemory + 0.5);
    s.gameObject().setActive(true);
    run(0.5);
    EXPECT_EQ(s.state(), State::Idle);
}

TEST_F(Soldiers, WhatOneOfASquadSeesTheOthersKnow) {
    auto& holder = world.createObject("Squad");
    Squad& squad = holder.addComponent<Squad>();
    TacticalSoldier& spotter = soldier("Spotter", {10, 0, -10}, 0, &squad);
    // Wall and facing both keep the target from him, so Alert without sight can only come from the
    // squad.
    TacticalSoldier& mate = soldier("Mate", {-10, 0, 0}, 180, &squad);  // behind the wall, looking away
    mate.shotNoiseReach = 0.0f;
    spotter.shotNoiseReach = 0.0f;  // only the squad tells
    run(1.0);
    EXPECT_EQ(spotter.state(), State::Engage);
    EXPECT_FALSE(mate.seesTarget());
    EXPECT_EQ(mate.state(), State::Alert);
    EXPECT_NEAR(Vector3::distance(mate.lastKnownPosition(), target->transform().position()), 0.0f, 1e-3f);
    EXPECT_EQ(squad.leader(), &spotter);
    EXPECT_EQ(squad.standing(), 2);
    // No frame runs between the fatal damage and the checks: leadership and the count of the
    // living must change at once.
    spotter.gameObject().getComponent<SoldierHealth>()->Damage(500.0f);
    EXPECT_EQ(squad.leader(), &mate);
    EXPECT_EQ(squad.standing(), 1);
}

// The claimed cover is 2.2 m away and the free one 7.2 m, so a soldier who ignored claims would
// run to the wrong one.
TEST_F(Soldiers, AWoundedSoldierRunsToTheNearestFreeCoverAndFightsFromThere) {
    TacticalSoldier& s = soldier("Soldier", {10, 0, -10}, 0);
    TacticalSoldier& other = soldier("Other", {-15, 0, -15}, 0);
    auto& taken = world.createObject("Taken");
    taken.transform().setPosition({12, 0, -11});
    taken.addComponent<CoverPoint>().claim(other);
    auto& free = world.createObject("Free");
    free.transform().setPosition({16, 0, -14});
    CoverPoint& cover = free.addComponent<CoverPoint>();
    run(1.0);
    ASSERT_EQ(s.state(), State::Engage);
    s.gameObject().getComponent<SoldierHealth>()->Damage(40.0f);
    run(0.5);
    EXPECT_EQ(s.state(), State::Engage);  // 60 left: not wounded enough
    // Health goes from 100 to 60 and now to 40; the point at which he looks for cover lies between
    // those two.
    s.gameObject().getComponent<SoldierHealth>()->Damage(20.0f);
    run(0.5);
    EXPECT_EQ(s.state(), State::Cover);
    EXPECT_TRUE(cover.heldBy(s));
    run(5.0);
    EXPECT_LT(Vector3::distance(s.transform().position(), free.transform().position()), 2.0f);
    // Once in cover he goes back to fighting, though his health is still 40; being wounded must
    // not hold him in the Cover state.
    EXPECT_EQ(s.state(), State::Engage);
    s.gameObject().getComponent<SoldierHealth>()->Damage(100.0f);
    EXPECT_TRUE(cover.isFree());  // the dead leave their cover
}

struct ChanceCase {
    std::string name;
    float chance;
};

class HitChance : public Soldiers, public ::testing::WithParamInterface<ChanceCase> {};

// With a chance of 0.35 over 600 shots the share has a standard deviation of about 0.019, so the
// tolerance of 0.05 is some 2.5 of them. Far fewer shots would make the result hang on the seed.
TEST_P(HitChance, OverManyShotsTheShareOfHitsIsTheChance) {
    TacticalSoldier& s = soldier("Soldier", {10, 0, -10}, 0);
    s.hitChance = GetParam().chance;
    // A short period keeps the run bearable: 600 shots at 0.2 s each are still two simulated
    // minutes.
    s.firePeriod = 0.2f;
    world.runFrames(1);
    while (s.shotsFired() < 600) world.runFrames(1);
    const float share = static_cast<float>(s.hits()) / static_cast<float>(s.shotsFired());
    EXPECT_NEAR(share, GetParam().chance, 0.05f);
    EXPECT_EQ(wounds->hits, s.hits());
}

INSTANTIATE_TEST_SUITE_P(EnemyAi, HitChance,
                         ::testing::Values(ChanceCase{"Never", 0.0f}, ChanceCase{"AThird", 0.35f},
                                           ChanceCase{"Always", 1.0f}),
                         testing_support::caseName<ChanceCase>);

// They start 30 m apart at x = 10, clear of the wall. He sees the target at once but has to walk
// about 18 m before it is within his 12 m of fire, hence Engage with no shots at first.
TEST_F(Soldiers, AFarTargetIsWalkedTowardsUntilItIsInReach) {
    place(*target, {10, 0, 15});
    TacticalSoldier& s = soldier("Soldier", {10, 0, -15}, 0);
    s.fireRange = 12.0f;
    run(1.0);
    EXPECT_EQ(s.state(), State::Engage);
    EXPECT_EQ(s.shotsFired(), 0);
    run(8.0);
    EXPECT_LE(Vector3::distance(s.transform().position(), target->transform().position()), 12.5f);
    EXPECT_GE(s.shotsFired(), 1);
}

TEST_F(Soldiers, TheDeadStopShootingAndTheirBodyIsRemoved) {
    TacticalSoldier& s = soldier("Soldier", {10, 0, -10}, 0);
    s.bodyRemovalDelay = 2.0f;
    // The handle turns null when the object is destroyed. After that `s` refers to a dead
    // component, so the last check reads the handle alone.
    engine::Ref<GameObject> body = &s.gameObject();
    run(1.0);
    s.gameObject().getComponent<SoldierHealth>()->Damage(100.0f);
    const int shots = s.shotsFired();
    run(1.5);
    ASSERT_NE(body.get(), nullptr);
    EXPECT_EQ(s.shotsFired(), shots);
    EXPECT_EQ(s.state(), State::Dead);
    // 1.5 s and 0.6 s make 2.1 s since death, just past the delay of 2 s.
    run(0.6);
    EXPECT_EQ(body.get(), nullptr);
}

// Switching off interrupts his thinking. If switching on did not start it again, he would stay
// Idle with the target 15 m straight ahead.
TEST_F(Soldiers, SwitchedOffAndOnItThinksAgain) {
    place(*target, {-15, 0, -15});
    TacticalSoldier& s = soldier("Soldier", {10, 0, -10}, 0);
    run(0.5);
    s.gameObject().setActive(false);
    run(0.5);
    s.gameObject().setActive(true);
    place(*target, {10, 0, 5});
    run(1.0);
    EXPECT_EQ(s.state(), State::Engage);
}

TEST(SoldierHealth, DamageWhileInvincibleOrDeadIsIgnored) {
    engine::World world;
    auto& o = world.createObject("Soldier");
    auto& h = o.addComponent<SoldierHealth>();
    h.setInvincible(true);
    h.Damage(50.0f);
    EXPECT_FLOAT_EQ(h.health, 100.0f);
    h.setInvincible(false);
    // A negative amount must not work as healing.
    h.Damage(-5.0f);
    EXPECT_FLOAT_EQ(h.health, 100.0f);
    // 120 from 100 stops at zero, so health never shows -20.
    h.Damage(120.0f);
    EXPECT_TRUE(h.isDead());
    EXPECT_FLOAT_EQ(h.health, 0.0f);
    h.Damage(10.0f);
    EXPECT_FLOAT_EQ(h.health, 0.0f);
}

}  // namespace
