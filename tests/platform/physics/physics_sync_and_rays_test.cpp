// Rays against boxes (turned, alone and in bodies), colliders moved by code and found by the
// queries, and kinematic bodies that push what they drive into.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics_test_scene.hpp"
#include "platform/core/world.hpp"

using namespace engine;
using physics_test::ball;
using physics_test::box;
using physics_test::ground;

namespace {

// Three boxes stand 10 apart along x, so a ray aimed at one keeps clear of the other two. Each
// case gives either the box that must be hit, with distance and normal, or a miss.
TEST(PhysicsRays, MeetBoxesOnTheFaceTheyEnterBy) {
    World w;
    auto& physics = w.service<PhysicsWorld>();
    box(w, "Plain", {0, 0, 10}, {2, 2, 2});
    auto& turned = box(w, "Turned", {10, 0, 10}, {2, 2, 2});
    turned.transform().setRotation(Quaternion::euler({0, 45, 0}));
    auto& tilted = box(w, "Tilted", {-10, 0, 10}, {4, 1, 4});
    tilted.transform().setRotation(Quaternion::euler({30, 0, 0}));
    // The boxes were turned after their colliders were added, so frames run first to bring the
    // final poses into the physics world before the rays read it.
    w.runFrames(2);

    // The turned box is 2 wide, so its corner stands 1.414 from its centre. A ray from z = 0
    // towards the centre at z = 10 meets that edge at about 8.586.
    const float diagonal = std::sqrt(2.0f);  // half the turned box's width along the diagonal
    struct Case {
        const char* name;
        Vector3 from, direction;
        const char* expected;  // nullptr: a miss
        float distance;
        Vector3 normal;
        // The looser 0.03 for the turned box's edge leaves room for its rounding: a margin of 0.04
        // draws a square corner back by 0.04 * (1.414 - 1), about 0.017, which the default 0.005
        // would reject.
        float tolerance = 0.005f;
    };
    // The rounding of the plain box starts at 0.96. At x = 0.99 the ray is 0.03 into it, so the
    // surface has dropped 0.04 - 0.0265 = 0.0135 and the normal is (0.03, 0.0265) / 0.04. With z
    // also 0.03 in, the ray is 0.0424 from the corner's centre, beyond 0.04, and misses. The
    // slanting direction is not of unit length, yet distance is measured in world units: 9 *
    // sqrt(1.0025), about 9.011. The tilted slab's half thickness, 0.5, measures 0.577 along the
    // vertical at 30 degrees, giving 9.423.
    const Case cases[] = {
        {"front face", {0, 0, 0}, {0, 0, 1}, "Plain", 9.0f, {0, 0, -1}},
        {"from above", {0, 10, 10}, {0, -1, 0}, "Plain", 9.0f, {0, 1, 0}},
        {"from the side, off centre", {5, 0.5f, 10.5f}, {-1, 0, 0}, "Plain", 4.0f, {1, 0, 0}},
        {"slanting", {0, 0, 0}, {0, 0.05f, 1}, "Plain", 9.0f * std::sqrt(1.0f + 0.0025f), {0, 0, -1}},
        {"passes beside", {1.2f, 0, 0}, {0, 0, 1}, nullptr, 0, {}},
        {"passes over", {0, 1.2f, 0}, {0, 0, 1}, nullptr, 0, {}},
        // Box edges are rounded off by the collision margin (4 cm), as contacts with the box see
        // them: a centimetre in from an edge the top is 1.4 mm lower, and a ray passes the corner.
        {"from above, a centimetre in from the edge",
         {0.99f, 10, 10},
         {0, -1, 0},
         "Plain",
         9.0f + 0.04f - std::sqrt(0.04f * 0.04f - 0.03f * 0.03f),
         {0.75f, 0.6614f, 0},
         0.0005f},
        {"down past the rounded corner", {0.99f, 10, 10.99f}, {0, -1, 0}, nullptr, 0, {}},
        {"starting inside the box", {0, 0, 10}, {0, 0, 1}, nullptr, 0, {}},
        {"turned box, onto its edge", {10, 0.5f, 0}, {0, 0, 1}, "Turned", 10.0f - diagonal, {}, 0.03f},
        {"turned box, onto a face",
         {15, 0.5f, 5},
         {-1, 0, 1},
         "Turned",
         5.0f * std::sqrt(2.0f) - 1.0f,
         {0.7071f, 0, -0.7071f}},
        {"tilted box from above", {-10, 10, 10}, {0, -1, 0}, "Tilted", 10.0f - 0.5f / std::cos(0.5236f), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = physics.raycast(c.from, c.direction, &hit, 100.0f);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found);
            continue;
        }
        // ASSERT leaves the test on a miss, because the lines below follow hit.collider.
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, c.tolerance);
        // Point and distance must describe the same spot. The direction is normalised here because
        // some cases pass a longer one.
        EXPECT_NEAR(Vector3::distance(hit.point, c.from + c.direction.normalized() * hit.distance), 0.0f,
                    0.01f);
        // A zero normal in the table means that the case leaves the direction open; the length is
        // still checked below.
        if (c.normal != Vector3{}) {
            EXPECT_LT(Vector3::distance(hit.normal, c.normal), 0.01f);
        }
        EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-3f);
    }
}

// One kinematic body carries two child colliders on different layers, so a mask has to be applied
// to each collider and not to the body as a whole.
TEST(PhysicsRays, FindTheRightPartOfABodyAndSkipPartsOffTheirMask) {
    World w;
    auto& physics = w.service<PhysicsWorld>();
    auto& car = w.createObject("Car");
    car.transform().setPosition({0, 0, 10});
    // A quarter turn of yaw takes local +z to world +x, so the children at local z = 2 and -2 end
    // up at world x = 2 and -2, both at z = 10.
    car.transform().setRotation(Quaternion::euler({0, 90, 0}));
    auto& rb = car.addComponent<Rigidbody>();
    rb.setKinematic(true);
    auto& nose = w.createObject("Nose", &car);
    nose.setLayer(8);
    nose.transform().setLocalPosition({0, 0, 2});  // the car faces +x: its nose is at x = 2
    nose.addComponent<BoxCollider>();
    auto& tail = w.createObject("Tail", &car);
    tail.setLayer(9);
    tail.transform().setLocalPosition({0, 0, -2});
    tail.addComponent<BoxCollider>();
    w.runFrames(2);

    struct Case {
        float x;
        LayerMask mask;
        const char* expected;  // nullptr: a miss
    };
    // Each part is 1 wide, so the body has a gap from x = -1.5 to 1.5. The ray at x = 0 must fall
    // through it, which a single shape wrapped round both parts would not allow.
    const Case cases[] = {{2, kAllLayers, "Nose"},
                          {-2, kAllLayers, "Tail"},
                          {2, layerBit(9), nullptr},
                          {-2, layerBit(8), nullptr},
                          {0, kAllLayers, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + (c.expected ? c.expected : " a miss"));
        RaycastHit hit;
        const bool found = physics.raycast({c.x, 10, 10}, {0, -1, 0}, &hit, 20.0f, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_EQ(hit.rigidbody, &rb);
        // From y = 10 down to the top of a part at y = 0.5.
        EXPECT_NEAR(hit.distance, 9.5f, 0.01f);
    }
    // Along the car, a ray masked to the tail's layer goes through the nose to the tail.
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({10, 0, 10}, {-1, 0, 0}, &hit, 20.0f, layerBit(9)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Tail");
    // From x = 10 to the tail's near face at x = -1.5.
    EXPECT_NEAR(hit.distance, 11.5f, 0.01f);
    const auto all = physics.raycastAll({10, 0, 10}, {-1, 0, 0}, 20.0f, kAllLayers);
    ASSERT_EQ(all.size(), 2u);
    // The hits come nearest first: the nose's face is at 7.5, the tail's at 11.5.
    EXPECT_EQ(all[0].collider->gameObject().name(), "Nose");
    EXPECT_EQ(all[1].collider->gameObject().name(), "Tail");
}

// A swept shape meets what its sides brush, not only what its centre line crosses; against a
// static box and a kinematic body alike.
TEST(PhysicsSweeps, MeetWhatTheSidesOfTheShapeBrush) {
    World w;
    auto& physics = w.service<PhysicsWorld>();
    box(w, "Pillar", {0, 0, 10}, {2, 2, 2});
    auto& van = w.createObject("Van");
    van.transform().setPosition({20, 0, 10});
    van.addComponent<BoxCollider>().setSize({2, 2, 2});
    van.addComponent<Rigidbody>().setKinematic(true);
    w.runFrames(2);

    // Turned a quarter about y, the wide box has its 4 along the sweep and only its 0.1 across it.
    const Quaternion across = Quaternion::euler({0, 90, 0});
    struct Case {
        const char* name;
        float x;      // the sweep runs along +z from (x, 0, 0)
        bool sphere;  // a ball of radius 0.5, else a box 4 wide, 0.1 deep
        Quaternion turn;
        const char* expected;  // nullptr: a miss
    };
    // The pillar reaches x = 1, so a ball of radius 0.5 touches it below 1.5 and the wide box, 2
    // to each side, below 3. End on, the box reaches only 0.05 to the side, so its limit is 1.05
    // and 1.2 misses. The van spans 19 to 21: from 17.1 the box reaches 19.1 and hits, from 16.9
    // it reaches 18.9 and misses.
    const Case cases[] = {
        {"ball, brushing the pillar", 1.45f, true, Quaternion::identity(), "Pillar"},
        {"ball, just beside the pillar", 1.6f, true, Quaternion::identity(), nullptr},
        {"wide box, brushing the pillar", 2.9f, false, Quaternion::identity(), "Pillar"},
        {"wide box, beside the pillar", 3.1f, false, Quaternion::identity(), nullptr},
        {"wide box turned end on, beside the pillar", 1.2f, false, across, nullptr},
        {"ball, brushing the van", 21.45f, true, Quaternion::identity(), "Van"},
        {"wide box, brushing the van", 17.1f, false, Quaternion::identity(), "Van"},
        {"wide box, beside the van", 16.9f, false, Quaternion::identity(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const Vector3 from{c.x, 0, 0};
        // boxCast takes half extents, so {2, 0.4, 0.05} is the box 4 wide and 0.1 deep.
        const bool found = c.sphere ? physics.sphereCast(from, 0.5f, {0, 0, 1}, &hit, 30.0f)
                                    : physics.boxCast(from, {2, 0.4f, 0.05f}, {0, 0, 1}, c.turn, &hit, 30.0f);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        }
    }
}

// At 40 units a second the ball covers its own radius in 0.0125 s, so a query that used a pose
// older than that would miss it altogether.
TEST(PhysicsRays, MeetAFastBodyWhereTheLastStepLeftIt) {
    World w;
    auto& physics = w.service<PhysicsWorld>();
    Rigidbody& shot = ball(w, "Shot", {0, 10, 0}, 0.5f);
    shot.useGravity = false;
    w.runFrames(1);
    shot.setVelocity({40, 0, 0});
    for (int frame = 0; frame < 20; ++frame) {
        w.runFrames(1);
        const Vector3 at = shot.transform().position();
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast(at + Vector3{0, 5, 0}, {0, -1, 0}, &hit, 10.0f)) << "frame " << frame;
        // The ray starts 5 above the centre and the ball's top is 0.5 above it.
        EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    }
}

TEST(PhysicsSync, QueriesFindStaticCollidersMovedByCode) {
    struct Case {
        const char* name;
        bool throughParent;
        bool rebuiltOnTheWay;  // changed in shape while away, then brought back
    };
    const Case cases[] = {{"moved itself", false, false},
                          {"moved by its parent", true, false},
                          {"rebuilt away, then brought back", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto& physics = w.service<PhysicsWorld>();
        auto& parent = w.createObject("Parent");
        auto& wall = box(w, "Wall", {0, 0, 10}, {4, 4, 1});
        wall.transform().setParent(&parent.transform());
        w.runFrames(2);
        auto hitsAt = [&](float x) { return physics.raycast({x, 0, 0}, {0, 0, 1}, nullptr, 20.0f); };
        ASSERT_TRUE(hitsAt(0));
        // With a parent as mover, the wall's local position never changes; only its world position
        // does, and the sync has to notice that.
        Transform& mover = c.throughParent ? parent.transform() : wall.transform();
        mover.setPosition(mover.position() + Vector3{20, 0, 0});
        // No frame runs between the move and the queries, so this call alone must bring the
        // collider to its new place.
        physics.syncTransforms();
        EXPECT_FALSE(hitsAt(0));
        EXPECT_TRUE(hitsAt(20));
        if (c.rebuiltOnTheWay) {
            // The rebuild happens at x = 20. If the sync still compared poses with the one from
            // before the rebuild, the return to x = 0 would look like no move and the collider
            // would stay behind.
            wall.getComponent<BoxCollider>()->setSize({4, 4, 2});
            w.runFrames(1);
            EXPECT_TRUE(hitsAt(20));
        }
        mover.setPosition(mover.position() - Vector3{20, 0, 0});
        // The way back relies on a normal frame instead of an explicit syncTransforms.
        w.runFrames(1);
        EXPECT_TRUE(hitsAt(0));
        EXPECT_FALSE(hitsAt(20));
    }
}

// A kinematic body that drives into a ball carries it along at its own speed, on a straight and
// through a turn: Bullet needs the body's velocity for that, worked out from its moves.
TEST(PhysicsSync, AKinematicBodyDrivenByCodePushesABallAtItsSpeed) {
    struct Case {
        const char* name;
        float turnPerStep;  // degrees
    };
    // 0.2 degrees a step adds up to 15 degrees over the 75 steps.
    const Case cases[] = {{"straight", 0.0f}, {"turning", 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        ground(w);
        auto& plough = w.createObject("Plough");
        plough.transform().setPosition({0, 1, 0});
        plough.addComponent<BoxCollider>().setSize({4, 2, 1});
        plough.addComponent<Rigidbody>().setKinematic(true);
        // The plough's front face is at z = 0.5 and the ball's near side at 2.5, so the plough has
        // 2 units to drive before they meet.
        Rigidbody& ballBody = ball(w, "Ball", {0, 0.5f, 3}, 0.5f, 1.0f);
        w.runFor(0.5f);  // the ball settles on the ground
        const float speed = 4.0f;
        const float dt = w.clock().fixedDeltaTime;
        float heading = 0.0f;
        for (int step = 0; step < 75; ++step) {
            heading += c.turnPerStep;
            const Quaternion q = Quaternion::euler({0, heading, 0});
            // Each step moves the plough speed * dt along its new heading, so the velocity worked
            // out from the move is 4 units a second. One tick of the same dt follows each move; a
            // different ratio would change that speed.
            plough.transform().setPositionAndRotation(
                plough.transform().position() + q * Vector3{0, 0, speed * dt}, q);
            w.tick(dt);
        }
        const Vector3 v = ballBody.velocity();
        // Vertical speed is left out, so a hop cannot pass for being carried. The bar is 0.8 * 4 =
        // 3.2.
        EXPECT_GT((Vector3{v.x, 0, v.z}).magnitude(), 0.8f * speed) << "carried along, not merely nudged";
        EXPECT_GT(Vector3::dot(v, plough.transform().forward()), 0.0f);
    }
}

}  // namespace
