/*
 * Drives a character controller through small physics scenes and checks where it ends up, whether
 * it is grounded and which sides it touched. A scene is built first, then a walker is added, and
 * the fall helper alternates one move with one world frame, first to settle it and then to walk
 * it. Expected positions follow from the capsule, 0.5 in radius and 2 m tall, and from the near
 * face of the obstacle. The last test replaces fixed scenes with a long pseudo-random walk,
 * checked by the exact distance functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "physics_test_scene.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/detail/character_controller_geometry.hpp"
#include "support/case_name.hpp"

using namespace engine;
using physics_test::box;
using physics_test::ground;

namespace {

// Makes a controller with default settings. The position is the capsule's centre, so on a ground
// at y = 0 it rests a little above 1.0; most scenes start it at 1.1 and let it settle.
CharacterController& walker(World& w, Vector3 pos) {
    auto& o = w.createObject("Walker");
    o.transform().setPosition(pos);
    return o.addComponent<CharacterController>();
}

// The slab turns about its own centre at the origin, so its upper face passes roughly half a metre
// above the origin and the slope carries on to both sides.
GameObject& ramp(World& w, float degrees) {
    auto& r = box(w, "Ramp", {0, 0, 0}, {20, 1, 40});
    r.transform().setRotation(Quaternion::euler(-degrees, 0, 0));  // rises towards +z
    return r;
}

// The walk vector is a displacement per frame, not a speed: 0.1 means 6 m/s at 60 frames a second.
// The constant 0.2 downwards is added to it to keep the walker pressed on the ground and to bring
// it down from its start height; it does not build up like gravity.
void fall(World& w, CharacterController& cc, int frames, Vector3 walk = {}) {
    for (int i = 0; i < frames; ++i) {
        cc.move(walk + Vector3{0, -0.2f, 0});
        w.runFrames(1);
    }
}

}  // namespace

TEST(CharacterController, StandsGroundedOnAWalkableSlope) {
    World w;
    ramp(w, 30.0f);
    auto& cc = walker(w, {0, 4, 0});
    // 60 frames ask for 12 m of descent, far more than the drop, so the height read next is a
    // settled one.
    fall(w, cc, 60);
    EXPECT_TRUE(cc.isGrounded());
    const float y = cc.transform().position().y;
    fall(w, cc, 30);
    EXPECT_NEAR(cc.transform().position().y, y, 0.02f) << "it does not creep down a walkable slope";
    // 3 m of walking on a 30 degree slope is worth about 1.5 m of height or more, so a gain of 1 m
    // leaves some margin.
    fall(w, cc, 30, {0, 0, 0.1f});
    EXPECT_GT(cc.transform().position().y, y + 1.0f) << "walking uphill climbs";
    EXPECT_TRUE(cc.isGrounded());
}

TEST(CharacterController, SlidesDownASlopeSteeperThanItsLimit) {
    World w;
    ramp(w, 60.0f);
    auto& cc = walker(w, {0, 6, 0});
    const float z0 = cc.transform().position().z;
    fall(w, cc, 60);
    EXPECT_FALSE(cc.isGrounded());
    // A face too steep to stand on counts as a side contact, so the walker touches the ramp
    // without being grounded on it.
    EXPECT_TRUE(cc.collisionFlags() & kCollidedSides);
    EXPECT_LT(cc.transform().position().z, z0 - 1.0f) << "slid down the face";
}

TEST(CharacterController, SlidesAlongAWallInsteadOfStopping) {
    World w;
    ground(w);
    box(w, "Wall", {0, 1, 3}, {20, 4, 1});
    auto& cc = walker(w, {0, 1.1f, 0});
    fall(w, cc, 10);
    ASSERT_TRUE(cc.isGrounded());
    fall(w, cc, 60, {0.1f, 0, 0.1f});  // diagonally into the wall
    // The wall's near face is at 3 - 0.5 = 2.5, and the capsule's centre must stay one radius
    // short of it, at 2.0.
    EXPECT_LT(cc.transform().position().z, 2.5f - 0.5f + 0.01f) << "never inside the wall";
    // The sideways part of the walk adds up to 6 m. A controller that gave up the whole move on
    // contact would stop soon after the first 2 m.
    EXPECT_GT(cc.transform().position().x, 4.0f) << "kept moving along it";
    EXPECT_TRUE(cc.isGrounded());
}

TEST(CharacterController, ClimbsAStepButNotAWall) {
    World w;
    ground(w);
    box(w, "Step", {0, 0.1f, 5}, {10, 0.2f, 4});
    box(w, "Block", {0, 0.5f, -5}, {10, 1.0f, 4});
    auto& cc = walker(w, {0, 1.1f, 0});
    fall(w, cc, 10);
    // The step covers z from 3 to 7 and the walk ends near 6, so the walker is still on it when
    // its height is read. The threshold of 1.15 lies between standing on the ground and standing
    // 0.2 higher.
    fall(w, cc, 60, {0, 0, 0.1f});
    EXPECT_GT(cc.transform().position().z, 4.0f);
    EXPECT_GT(cc.transform().position().y, 1.15f) << "on top of the step";

    auto& other = walker(w, {3, 1.1f, 0});
    fall(w, other, 10);
    fall(w, other, 60, {0, 0, -0.1f});
    // The block's near face is at z = -3, so the centre may come no closer than -2.5.
    EXPECT_GT(other.transform().position().z, -3.0f + 0.5f - 0.01f) << "stopped by the block";
}

TEST(CharacterController, IsRefusedUnderACeilingTooLowForIt) {
    World w;
    ground(w);
    // A slab whose underside is 1.5 above the ground, over z in [4, 10].
    box(w, "Slab", {0, 2.0f, 7}, {10, 1.0f, 6});
    // At 1.5 m height the capsule still has its full radius, so the slab's front face at z = 4
    // should hold the centre near 3.5.
    auto& cc = walker(w, {0, 1.1f, 0});
    fall(w, cc, 10);
    fall(w, cc, 60, {0, 0, 0.1f});
    EXPECT_LT(cc.transform().position().z, 3.6f) << "a 2 m capsule does not fit under 1.5 m";
    // It was stopped in front of the slab, where there is still headroom for the full height.
    EXPECT_TRUE(cc.fitsHeight(2.0f));

    // Crouched it gets in, and cannot stand up again there.
    cc.setHeight(1.2f);
    fall(w, cc, 10);
    // Another 4 m from about 3.5 takes it well under the slab, which is where standing up has to
    // be refused.
    fall(w, cc, 40, {0, 0, 0.1f});
    EXPECT_GT(cc.transform().position().z, 5.0f);
    EXPECT_FALSE(cc.fitsHeight(2.0f));
    EXPECT_TRUE(cc.fitsHeight(1.2f));
}

TEST(CharacterController, TriggersSeeTheController) {
    World w;
    ground(w);
    auto& zone = box(w, "Zone", {0, 1, 5}, {4, 2, 2}, 0, true);
    struct Count final : Behaviour {
        int enters = 0, exits = 0;
        void onTriggerEnter(Collider&) override { ++enters; }
        void onTriggerExit(Collider&) override { ++exits; }
    };
    auto& count = zone.addComponent<Count>();
    auto& cc = walker(w, {0, 1.1f, 0});
    fall(w, cc, 10);
    // The zone spans z from 4 to 6 and the walk covers 10 m, so the capsule passes right through.
    // Exactly one enter and one exit also rules out repeated events while it is inside.
    fall(w, cc, 100, {0, 0, 0.1f});
    EXPECT_EQ(count.enters, 1);
    EXPECT_EQ(count.exits, 1);
    // Velocity is per second: 0.1 per frame times 60 frames.
    EXPECT_NEAR(cc.velocity().z, 0.1f * 60.0f, 0.5f);
}

// The shapes a walker meets besides boxes: a sphere, another walker, a kinematic body's
// compound (a car) and a triangle mesh, each standing across its path.
struct ObstacleCase {
    const char* name;
    // Puts the obstacle into the world before the walker is created.
    std::function<void(World&)> build;
    float stopBefore;  // the walker's centre stays short of this z
};

class CharacterControllerObstacles : public ::testing::TestWithParam<ObstacleCase> {};

// With nothing in the way the walker would end near z = 6. The two bounds leave a window 0.3 wide,
// so stopping early fails as well as passing through. The side flag belongs to the last move, when
// it is still pushing.
TEST_P(CharacterControllerObstacles, StopsTheWalkerShortOfIt) {
    World w;
    ground(w);
    GetParam().build(w);
    auto& cc = walker(w, {0, 1.1f, 0});
    fall(w, cc, 10);
    ASSERT_TRUE(cc.isGrounded());
    fall(w, cc, 60, {0, 0, 0.1f});
    EXPECT_LT(cc.transform().position().z, GetParam().stopBefore);
    EXPECT_GT(cc.transform().position().z, GetParam().stopBefore - 0.3f) << "and reaches it";
    EXPECT_TRUE(cc.collisionFlags() & kCollidedSides);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterControllerObstacles,
    ::testing::Values(ObstacleCase{"Sphere",
                                   [](World& w) {
                                       auto& o = w.createObject("Boulder");
                                       // Centre at the same height as a resting walker, so the
                                       // contact is level: 4 - 1 - 0.5 = 2.5.
                                       o.transform().setPosition({0, 1.0f, 4});
                                       o.addComponent<SphereCollider>().setRadius(1.0f);
                                   },
                                   4.0f - 1.0f - 0.5f + 0.01f},
                      ObstacleCase{"AnotherWalker",
                                   [](World& w) {
                                       auto& o = w.createObject("Other");
                                       // Two radii of 0.5 lie between the centres, which puts the
                                       // limit at 3.
                                       o.transform().setPosition({0, 1.0f, 4});
                                       o.addComponent<CharacterController>();
                                   },
                                   4.0f - 1.0f + 0.01f},
                      ObstacleCase{"ACarBody",
                                   [](World& w) {
                                       auto& car = w.createObject("Car");
                                       car.transform().setPosition({0, 0.2f, 4});
                                       // The quarter turn lays the 4.2 m length across the path,
                                       // so the walker meets the 1.8 m width: 4 - 0.9 - 0.5 = 2.6.
                                       car.transform().setEulerAngles({0, 90, 0});
                                       auto& hull = w.createObject("Hull", &car);
                                       hull.transform().setLocalPosition({0, 0.6f, 0});
                                       // The collider is on the child and the body on the parent,
                                       // so the walker must collide with a shape that belongs to a
                                       // body further up.
                                       hull.addComponent<BoxCollider>().setSize({1.8f, 1.2f, 4.2f});
                                       car.addComponent<Rigidbody>().setKinematic(true);
                                   },
                                   4.0f - 0.9f - 0.5f + 0.01f},
                      ObstacleCase{"AMeshWall",
                                   [](World& w) {
                                       auto& o = w.createObject("MeshWall");
                                       // Both triangles are listed twice with opposite winding (0,
                                       // 1, 2 and 0, 2, 1), so the wall has a face towards the
                                       // walker whichever order counts as the front.
                                       o.addComponent<MeshCollider>().setMesh(
                                           {{-10, 0, 4}, {10, 0, 4}, {10, 4, 4}, {-10, 4, 4}},
                                           {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
                                   },
                                   4.0f - 0.5f + 0.01f}),
    testing_support::caseName<ObstacleCase>);

TEST(CharacterController, IgnoresLayersItDoesNotCollideWithAndTriggers) {
    World w;
    ground(w);
    box(w, "Ghost", {0, 1, 3}, {20, 4, 1}, 7);
    box(w, "Zone", {0, 1, 6}, {20, 4, 1}, 0, true);
    // The walker keeps its default layer, so this switches off the pair it forms with the Ghost
    // wall. The Zone box stays in layer 0 and lets it through because it is a trigger.
    w.service<PhysicsWorld>().ignoreLayerCollision(0, 7);
    auto& cc = walker(w, {0, 1.1f, 0});
    fall(w, cc, 10);
    // 9 m of walking; ending beyond 8 is possible only if neither box held it up.
    fall(w, cc, 90, {0, 0, 0.1f});
    EXPECT_GT(cc.transform().position().z, 8.0f);
}

TEST(CharacterController, StaysGroundedEveryFrameWalkingWithASmallDownwardMove) {
    World w;
    ground(w);
    auto& cc = walker(w, {0, 1.1f, 0});
    fall(w, cc, 20);
    ASSERT_TRUE(cc.isGrounded());
    int airborne = 0;
    for (int i = 0; i < 120; ++i) {
        cc.move({0.0f, -0.005f, 0.07f});  // less than the skin down, each frame
        w.runFrames(1);
        // Counted frame by frame, because a grounded flag that flickers could still be true at the
        // end.
        airborne += cc.isGrounded() ? 0 : 1;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_NEAR(cc.transform().position().y, 1.0f + cc.skinWidth, 0.01f) << "resting a skin above the ground";
}

TEST(CharacterController, AMoveOfNothingKeepsItsContacts) {
    World w;
    ground(w);
    auto& cc = walker(w, {0, 1.1f, 0});
    fall(w, cc, 20);
    ASSERT_TRUE(cc.isGrounded());
    const Vector3 at = cc.transform().position();
    // The comparison is with the whole set of flags, so a stray side or top contact fails it too.
    EXPECT_EQ(cc.move({}), static_cast<std::uint32_t>(kCollidedBelow));
    EXPECT_TRUE(cc.isGrounded()) << "a paused frame does not lift it off the ground";
    EXPECT_EQ(cc.velocity(), Vector3{});
    EXPECT_EQ(cc.transform().position(), at);
}

// Walks a capsule about a yard of turned boxes and spheres for a minute of frames, changing
// direction and speed at random, and checks after every move that it never ends up inside
// anything (the exact gap of every obstacle) and never falls through the ground.
TEST(CharacterController, NeverEndsInsideAnythingWalkingAboutACrowdedYard) {
    World w;
    ground(w);
    // For a sphere half.x is the radius and the other half extents go unused.
    struct Obstacle {
        bool sphere;
        Vector3 at, half;
        float yaw;
    };
    std::vector<Obstacle> obstacles;
    // A fixed seed gives the same yard and the same walk in each run, so a failing frame number
    // can be reproduced.
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wraparound. Its upper 24 bits, which
    // a float holds exactly, are divided by 2^24, giving a fraction from 0 up to but not including
    // 1.
    auto rnd = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 40; ++i) {
        // Braced initialisers are evaluated from left to right, so the numbers are drawn in a
        // fixed order. One candidate in four is a sphere.
        Obstacle o{i % 4 == 3,
                   {rnd(-15, 15), 0, rnd(-15, 15)},
                   {rnd(0.3f, 2), rnd(0.1f, 1.5f), rnd(0.3f, 2)},
                   rnd(0, 90)};
        if (std::fabs(o.at.x) < 3 && std::fabs(o.at.z) < 3) continue;  // keep the start clear
        auto& g = w.createObject("Obstacle");
        // Lifts the centre so that the shape stands on the ground. This must happen before the
        // copy is stored, since the distance check below uses the same centre.
        o.at.y = o.sphere ? o.half.x : o.half.y;
        g.transform().setPosition(o.at);
        g.transform().setEulerAngles({0, o.yaw, 0});
        if (o.sphere) {
            g.addComponent<SphereCollider>().setRadius(o.half.x);
        } else {
            g.addComponent<BoxCollider>().setSize(o.half * 2.0f);
        }
        obstacles.push_back(o);
    }
    auto& cc = walker(w, {0, 1.1f, 0});
    fall(w, cc, 10);
    Vector3 walk;
    float fallSpeed = 0.0f;
    float worst = 0.0f;
    int contacts = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        if (frame % 40 == 0) {
            const float a = rnd(0, 6.2831853f);
            walk = Vector3{std::sin(a), 0, std::cos(a)} * rnd(1, 8) / 60.0f;
            if (cc.isGrounded() && rnd(0, 1) < 0.3f) fallSpeed = -6.0f;  // a jump now and then
        }
        // fallSpeed is positive downwards. On the ground it is reset to 0.5, a push of about 0.008
        // m per frame; in the air it grows by 20 / 60 = 0.333 per frame. A jump sets -6, which the
        // reset leaves alone because it is not positive, so the first rise is 5.667 / 60 = 0.094
        // m.
        fallSpeed = cc.isGrounded() && fallSpeed > 0.0f ? 0.5f : fallSpeed + 20.0f / 60.0f;
        contacts += (cc.move(walk + Vector3{0, -fallSpeed / 60.0f, 0}) & kCollidedSides) != 0 ? 1 : 0;
        w.runFrames(1);
        const Vector3 c = cc.transform().position();
        // The axis of the default capsule: 0.5 of segment either way plus the radius of 0.5 makes
        // the 2 m height. Changed default dimensions would have to be followed here.
        const detail::Segment axis{c - Vector3{0, 0.5f, 0}, c + Vector3{0, 0.5f, 0}};
        for (const Obstacle& o : obstacles) {
            const detail::Gap g =
                o.sphere ? detail::capsuleToSphere(axis, 0.5f, o.at, o.half.x)
                         : detail::capsuleToBox(axis, 0.5f, o.at, Quaternion::euler(0, o.yaw, 0), o.half);
            // worst starts at zero, so clear frames leave it alone and only an overlap makes it
            // negative.
            worst = std::min(worst, g.distance);
        }
        ASSERT_GT(c.y, 0.99f) << "fell through the ground at frame " << frame;
    }
    EXPECT_GT(worst, -0.01f) << "sank into an obstacle";
    EXPECT_GT(contacts, 200) << "the walk kept running into things (else it proves nothing)";
}
