/*
 * Runs small scenes through World and PhysicsWorld and checks resting places, velocities, query
 * results and the callbacks that objects hear. The tests build their own worlds, so nothing
 * carries over between them. The usual path is to place objects, run frames or a stretch of time
 * so that physics takes them up, act on them, run again and compare. Two listener behaviours write
 * callbacks down as strings, and comparing whole logs catches a repeated or misordered event as
 * well as a lost one. Sizes and positions are chosen so that the expected numbers can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "physics_test_scene.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collision.hpp"

using namespace engine;
using physics_test::ball;
using physics_test::box;
using physics_test::ground;

namespace {

/// Records every trigger and collision callback its object receives.
class Recorder final : public Behaviour {
public:
    std::vector<std::string> log;
    void onTriggerEnter(Collider& other) override { log.push_back("enter " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { log.push_back("exit " + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        log.push_back("hit " + c.gameObject->name());
        // Without contacts the normal of an earlier collision stays in place.
        if (!c.contacts.empty()) lastNormal = c.contacts.front().normal;
        lastRelativeVelocity = c.relativeVelocity;
    }
    void onCollisionExit(const Collision& c) override { log.push_back("part " + c.gameObject->name()); }
    Vector3 lastNormal, lastRelativeVelocity;
    int count(const std::string& line) const {
        // Matches whole lines, so "hit Ground" does not count "part Ground".
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
};

}  // namespace

TEST(PhysicsWorld, ADroppedBallFallsUnderGravityAndRestsOnTheGround) {
    World w;
    ground(w);
    Rigidbody& rb = ball(w, "Ball", {0, 5, 0});
    w.runFor(0.5f);
    // With gravity near 9.8 the ball falls about 1.2 in half a second, to y = 3.8, and reaches
    // nearly 5 units a second; the bounds leave room for the step size.
    EXPECT_LT(rb.transform().position().y, 4.0f);
    EXPECT_LT(rb.velocity().y, -2.0f);
    w.runFor(3.0f);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsWorld, RaycastsReportOnlyLayersInTheirMask) {
    World w;
    auto& physics = w.service<PhysicsWorld>();
    box(w, "Near", {0, 0, 5}, {2, 2, 1}, 8);
    box(w, "Far", {0, 0, 10}, {2, 2, 1}, 9);
    // The hidden box stands in front of the other two, so a mask that failed to leave its layer
    // out would report it first.
    box(w, "Hidden", {0, 0, 3}, {2, 2, 1}, kIgnoreRaycastLayer);
    w.runFrames(2);

    struct Case {
        LayerMask mask;
        const char* expected;
        float distance;
    };
    // The boxes are 1 deep, so each distance is the centre's z less 0.5.
    const Case cases[] = {{kDefaultRaycastLayers, "Near", 4.5f},
                          {layerBit(9), "Far", 9.5f},
                          {layerBit(kIgnoreRaycastLayer), "Hidden", 2.5f},
                          {kAllLayers, "Hidden", 2.5f}};
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit, 100.0f, c.mask)) << c.expected;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, nullptr, 100.0f, layerBit(3)));
    // The near box is on this layer, but its face is at 4.5, past the limit of 4.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, nullptr, 4.0f, layerBit(8))) << "beyond maxDistance";

    const auto all = physics.raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers);
    ASSERT_EQ(all.size(), 3u);
    // Sorted by distance, whatever order the boxes were created in.
    EXPECT_EQ(all[0].collider->gameObject().name(), "Hidden");
    EXPECT_EQ(all[2].collider->gameObject().name(), "Far");

    // The end point is the limit here: a line to z = 6 passes the face at 4.5, a line to z = 4
    // stops short of it.
    EXPECT_TRUE(physics.linecast({0, 0, 0}, {0, 0, 6}, nullptr, layerBit(8)));
    EXPECT_FALSE(physics.linecast({0, 0, 0}, {0, 0, 4}, nullptr, layerBit(8)));
}

// A query can say for itself whether it meets triggers. The overlap calls below say nothing, so
// the world's queriesHitTriggers decides for them.
TEST(PhysicsWorld, TriggersAreHitByQueriesOnlyWhenAsked) {
    World w;
    auto& physics = w.service<PhysicsWorld>();
    box(w, "Zone", {0, 0, 5}, {2, 2, 2}, 0, true);
    w.runFrames(2);
    EXPECT_TRUE(
        physics.raycast({0, 0, 0}, {0, 0, 1}, nullptr, 100.0f, kAllLayers, QueryTriggerInteraction::Collide));
    EXPECT_FALSE(
        physics.raycast({0, 0, 0}, {0, 0, 1}, nullptr, 100.0f, kAllLayers, QueryTriggerInteraction::Ignore));
    physics.queriesHitTriggers = false;
    EXPECT_TRUE(physics.overlapSphere({0, 0, 5}, 0.5f).empty());
    physics.queriesHitTriggers = true;
    EXPECT_EQ(physics.overlapSphere({0, 0, 5}, 0.5f).size(), 1u);
}

TEST(PhysicsWorld, SphereOverlapFindsTouchingCollidersOnTheMask) {
    World w;
    auto& physics = w.service<PhysicsWorld>();
    box(w, "A", {2, 0, 0}, {1, 1, 1}, 8);
    box(w, "B", {-2, 0, 0}, {1, 1, 1}, 9);
    box(w, "Out", {10, 0, 0}, {1, 1, 1}, 8);
    w.runFrames(2);
    // The inner faces of A and B are 1.5 from the origin, so radius 2 reaches both and radius 1
    // neither.
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 2.0f).size(), 2u);
    const auto onlyA = physics.overlapSphere({0, 0, 0}, 2.0f, layerBit(8));
    ASSERT_EQ(onlyA.size(), 1u);
    EXPECT_EQ(onlyA[0]->gameObject().name(), "A");
    EXPECT_TRUE(physics.overlapSphere({0, 0, 0}, 1.0f).empty());
    RaycastHit hit;
    // The sweep starts beyond A, which shares the mask. The ball's front is at x = 4.5 and the
    // face of Out at 9.5, so it travels 5.
    ASSERT_TRUE(physics.sphereCast({4, 0, 0}, 0.5f, {1, 0, 0}, &hit, 20.0f, layerBit(8)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Out");
    EXPECT_NEAR(hit.distance, 5.0f, 0.05f);
    EXPECT_FALSE(physics.sphereCast({4, 5, 0}, 0.5f, {1, 0, 0}, nullptr, 20.0f, layerBit(8)));
}

TEST(PhysicsWorld, LayerMatrixStopsCollisionsBetweenIgnoredLayers) {
    World w;
    auto& physics = w.service<PhysicsWorld>();
    physics.ignoreLayerCollision(10, 11);
    // Set as (10, 11) and read as (11, 10): the order of the two layers must not matter.
    EXPECT_TRUE(physics.getIgnoreLayerCollision(11, 10));
    EXPECT_FALSE(maskHasLayer(physics.collisionMask(10), 11));
    auto& floor = box(w, "Floor", {0, -0.5f, 0}, {20, 1, 20}, 11);
    (void)floor;
    Rigidbody& through = ball(w, "Ghost", {0, 2, 0});
    // The layer changes after the collider was added but before the first step, and must count
    // from that step on.
    through.gameObject().setLayer(10);
    Rigidbody& stops = ball(w, "Solid", {3, 2, 0});
    w.runFor(2.0f);
    // Only the ghost is on layer 10. The solid ball lands on the same floor, which shows that the
    // floor itself works.
    EXPECT_LT(through.transform().position().y, -3.0f);
    EXPECT_NEAR(stops.transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsWorld, TriggerSeesEnterAndExitOfABodyPassingThrough) {
    World w;
    auto& zone = box(w, "Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto& rec = zone.addComponent<Recorder>();
    Rigidbody& rb = ball(w, "Runner", {-5, 0, 0}, 0.25f);
    rb.useGravity = false;
    auto& runnerRec = rb.gameObject().addComponent<Recorder>();
    // The runner touches the zone after about 3.75 / 5 = 0.75 s and has left it after 6.25 / 5 =
    // 1.25 s, so 3 s covers both events with time to spare for a false extra one.
    rb.setVelocity({5, 0, 0});
    w.runFor(3.0f);
    // Both sides hear the overlap, each under the other's name, and once per phase.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"enter Runner", "exit Runner"}));
    EXPECT_EQ(runnerRec.log, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

// Neither object has a Rigidbody, so their overlap is not reported although the wall lies wholly
// inside the zone.
TEST(PhysicsWorld, StaticGeometryInsideATriggerProducesNoEvents) {
    World w;
    auto& zone = box(w, "Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto& rec = zone.addComponent<Recorder>();
    box(w, "Wall", {0, 0, 0}, {1, 1, 1});
    w.runFor(0.5f);
    EXPECT_TRUE(rec.log.empty());
}

// The guest never moves out of the zone, so the exit has to come from its removal and not from a
// change in the overlap.
TEST(PhysicsWorld, TriggerSeesExitWhenItsOccupantIsDeactivatedOrDestroyedInside) {
    for (const bool destroy : {false, true}) {
        World w;
        auto& zone = box(w, "Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
        auto& rec = zone.addComponent<Recorder>();
        Rigidbody& rb = ball(w, "Guest", {0, 0, 0});
        rb.useGravity = false;
        w.runFor(0.2f);
        ASSERT_EQ(rec.log, (std::vector<std::string>{"enter Guest"}));
        if (destroy) {
            w.destroy(rb.gameObject());
        } else {
            rb.gameObject().setActive(false);
        }
        w.runFor(0.2f);
        // The recorder reads the other object's name in the exit callback, so a destroyed guest
        // must still be readable when the exit is delivered.
        EXPECT_EQ(rec.log, (std::vector<std::string>{"enter Guest", "exit Guest"}))
            << (destroy ? "destroyed" : "deactivated");
        // Only a deactivated guest can return; after destroy the reference rb must not be used.
        if (!destroy) {
            rb.gameObject().setActive(true);
            w.runFor(0.2f);
            EXPECT_EQ(rec.count("enter Guest"), 2) << "coming back inside enters again";
        }
    }
}

TEST(PhysicsWorld, DeactivatingTheTriggerEndsItsOverlapAndReactivatingStartsANewOne) {
    World w;
    auto& zone = box(w, "Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    Rigidbody& rb = ball(w, "Guest", {0, 0, 0});
    rb.useGravity = false;
    // The recorder sits on the guest because the zone is the object being switched off.
    auto& guest = rb.gameObject().addComponent<Recorder>();
    w.runFor(0.2f);
    zone.setActive(false);
    w.runFor(0.2f);
    zone.setActive(true);
    w.runFor(0.2f);
    EXPECT_EQ(guest.log, (std::vector<std::string>{"enter Zone", "exit Zone", "enter Zone"}));
}

TEST(PhysicsWorld, CollisionCallbacksCarryTheOtherObjectAndANormalPointingAtTheReceiver) {
    World w;
    auto& floor = ground(w);
    auto& floorRec = floor.addComponent<Recorder>();
    Rigidbody& rb = ball(w, "Ball", {0, 3, 0});
    auto& ballRec = rb.gameObject().addComponent<Recorder>();
    w.runFor(2.0f);
    // One enter on each side for the whole landing, however many steps the contact lasts.
    EXPECT_EQ(ballRec.count("hit Ground"), 1);
    EXPECT_EQ(floorRec.count("hit Ball"), 1);
    // Each side gets the normal turned towards itself, so the two have opposite signs.
    EXPECT_GT(ballRec.lastNormal.y, 0.9f) << "from the ground up into the ball";
    EXPECT_LT(floorRec.lastNormal.y, -0.9f);
    EXPECT_LT(ballRec.lastRelativeVelocity.y, -3.0f) << "the ball was falling onto the ground";
    // Lifting the ball away by code must end the contact as a physical separation would.
    rb.transform().setPosition({0, 10, 0});
    w.runFor(0.2f);
    EXPECT_EQ(ballRec.count("part Ground"), 1);
}

TEST(PhysicsWorld, SwitchingABodyKinematicHoldsItAndSwitchingBackLetsItFall) {
    World w;
    ground(w);
    Rigidbody& rb = ball(w, "Ball", {0, 5, 0});
    w.runFor(0.3f);
    rb.setKinematic(true);
    // The height is read one frame after the switch; from then on it must not change at all, hence
    // the exact comparison a second later.
    w.runFrames(1);
    const float held = rb.transform().position().y;
    w.runFor(1.0f);
    EXPECT_FLOAT_EQ(rb.transform().position().y, held);
    EXPECT_EQ(rb.velocity(), Vector3{});

    // Moved by code while kinematic, it pushes a dynamic body in its way.
    Rigidbody& other = ball(w, "Other", {2, 0.5f, 0});
    w.runFor(0.5f);
    rb.transform().setPosition({0, 0.5f, 0});
    // The jump to x = 0 gets frames of its own, so that it is over before the steady push begins.
    w.runFrames(2);
    // 60 moves of 0.05 take the pusher from x = 0 to 3. The other ball starts at x = 2 and has to
    // stay ahead of it, so it ends beyond 3.
    for (int i = 0; i < 60; ++i) {
        rb.transform().translate({0.05f, 0, 0}, Space::World);
        w.runFrames(1);
    }
    EXPECT_GT(other.transform().position().x, 3.0f);

    // Moved while still kinematic. The long jump must not turn into speed once the body is
    // dynamic, or it would not come down at x = -5.
    rb.transform().setPosition({-5, 5, 0});
    rb.setKinematic(false);
    w.runFor(2.0f);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.transform().position().x, -5.0f, 0.05f);
}

TEST(PhysicsWorld, ADynamicBodyMovedByCodeIsTeleported) {
    World w;
    Rigidbody& rb = ball(w, "Ball", {0, 0, 0});
    rb.useGravity = false;
    w.runFor(0.1f);
    rb.transform().setPosition({50, 0, 0});
    w.runFor(0.1f);
    // The tolerance of a thousandth also shows that the jump left no velocity behind.
    EXPECT_NEAR(rb.transform().position().x, 50.0f, 1e-3f);
    RaycastHit hit;
    // The query must find the collider at the new place, not only the transform.
    EXPECT_TRUE(w.service<PhysicsWorld>().raycast({50, 5, 0}, {0, -1, 0}, &hit, 10.0f));
}

TEST(PhysicsWorld, ExplosionForceFallsOffWithDistanceAndStopsAtItsRadius) {
    World w;
    struct Case {
        float distance;
        float expectedSpeed;  // impulse 10 on mass 1, radius 10: 10 * (1 - d / 10)
    };
    const Case cases[] = {{0.0f, 10.0f}, {2.5f, 7.5f},  {5.0f, 5.0f},
                          {9.0f, 1.0f},  {10.0f, 0.0f}, {15.0f, 0.0f}};
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The bodies are 100 apart in height and the radius is 10, so each explosion reaches one
        // body only.
        Rigidbody& rb =
            ball(w, "B" + std::to_string(i), {cases[i].distance, 100.0f * static_cast<float>(i), 0}, 0.1f);
        rb.useGravity = false;
        bodies.push_back(&rb);
    }
    w.runFrames(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Vector3 centre{0.0f, 100.0f * static_cast<float>(i), 0.0f};
        // Mass 1 makes the speed equal to the impulse. At distance 0 there is no direction from
        // the centre, so the loop below checks only the size of the velocity.
        bodies[i]->addExplosionForce(10.0f, centre, 10.0f, 0.0f, ForceMode::Impulse);
    }
    w.runFor(0.05f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The tolerance of 0.15 does not settle whether distance runs to the centre or the surface
        // of a ball of radius 0.1, which would change the speed by 0.1.
        EXPECT_NEAR(bodies[i]->velocity().magnitude(), cases[i].expectedSpeed, 0.15f)
            << "distance " << cases[i].distance;
    }
    EXPECT_GT(bodies[2]->velocity().x, 4.9f) << "pushed away from the centre";
}

TEST(PhysicsWorld, ExplosionUpwardsModifierLiftsBodies) {
    World w;
    Rigidbody& rb = ball(w, "B", {5, 0, 0}, 0.1f);
    rb.useGravity = false;
    w.runFrames(2);
    // The blast is level with the body, so without the upwards modifier of 3 the push would have
    // no y part.
    rb.addExplosionForce(10.0f, {0, 0, 0}, 20.0f, 3.0f, ForceMode::Impulse);
    w.runFor(0.05f);
    EXPECT_GT(rb.velocity().y, 1.0f);
    EXPECT_GT(rb.velocity().x, 1.0f);
}

TEST(PhysicsWorld, ForceModesScaleByMassAsDocumented) {
    World w;
    struct Case {
        ForceMode mode;
        float expected;  // speed after one step of dt 0.02 with push 10 on mass 2
    };
    // The four speeds are 0.1, 0.2, 5 and 10: Force and Impulse divide by the mass, Force and
    // Acceleration multiply by the step, and VelocityChange does neither.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Rigidbody& rb = ball(w, "B" + std::to_string(i), {0, 10.0f * static_cast<float>(i), 0}, 0.1f, 2.0f);
        rb.useGravity = false;
        bodies.push_back(&rb);
    }
    w.runFrames(2);
    for (size_t i = 0; i < std::size(cases); ++i) bodies[i]->addForce({10, 0, 0}, cases[i].mode);
    // Exactly one fixed step.
    w.service<PhysicsWorld>().fixedStep(0.02f);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expected, 1e-3f) << i;
}

TEST(PhysicsWorld, CollidersOfChildObjectsMoveWithTheirBody) {
    World w;
    ground(w);
    auto& car = w.createObject("Car");
    car.transform().setPosition({0, 3, 0});
    // The body is on the parent and the only shape on the child, so the car can land only if the
    // child's collider belongs to its body.
    auto& rb = car.addComponent<Rigidbody>();
    auto& part = w.createObject("Bumper", &car);
    part.transform().setLocalPosition({0, 0, 2});
    part.addComponent<BoxCollider>();
    w.runFor(2.0f);
    EXPECT_LT(car.transform().position().y, 1.5f);
    RaycastHit hit;
    // The ray is aimed at where the bumper is now, since a shape 2 units off the car's origin may
    // tip on landing.
    ASSERT_TRUE(w.service<PhysicsWorld>().raycast(part.transform().position() + Vector3{0, 5, 0}, {0, -1, 0},
                                                  &hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Bumper");
    EXPECT_EQ(hit.rigidbody, &rb);
    // The hit names the child as collider but gives the transform of the body's object.
    EXPECT_EQ(hit.transform, &car.transform());
}

TEST(PhysicsWorld, MeshColliderRejectsBadIndicesAndBlocksRays) {
    World w;
    auto& city = w.createObject("City");
    auto& mesh = city.addComponent<MeshCollider>();
    mesh.setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    w.runFrames(2);
    RaycastHit hit;
    // The point (1, 1) lies on the diagonal that both triangles share, so the ray must not slip
    // through the seam.
    ASSERT_TRUE(w.service<PhysicsWorld>().raycast({1, 5, 1}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    // With a single vertex, indices 1 and 2 are out of range, and the mesh ends up with no indices
    // at all.
    mesh.setMesh({{0, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(mesh.indices().empty());
}

namespace {
/// Counts the collision phases its object hears, by the other object's name.
class ContactLog final : public Behaviour {
public:
    std::vector<std::string> log;
    int stays = 0;
    // Taken from the latest enter or stay; an exit leaves it as it was.
    size_t lastContactCount = 0;
    void onCollisionEnter(const Collision& c) override {
        log.push_back("hit " + c.gameObject->name());
        lastContactCount = c.contacts.size();
    }
    void onCollisionStay(const Collision& c) override {
        ++stays;
        lastContactCount = c.contacts.size();
    }
    void onCollisionExit(const Collision& c) override { log.push_back("part " + c.gameObject->name()); }
};
}  // namespace

TEST(PhysicsWorld, OnlyPairsWithAListenerOrATriggerAreFollowed) {
    World w;
    auto& physics = w.service<PhysicsWorld>();
    ground(w);
    // Spaced 1.5 apart with radius 0.5, the balls touch the ground but not each other.
    for (int i = 0; i < 5; ++i) ball(w, "Quiet", {i * 1.5f, 0.5f, 0});
    ball(w, "OnTop", {0, 1.5f, 0});  // rests on the first ball
    w.runFor(3.0f);
    EXPECT_EQ(physics.followedPairCount(), 0) << "bodies at rest that nobody listens to";

    // A listener on the body's object hears through a collider on a child object too.
    auto& car = w.createObject("Car");
    car.transform().setPosition({20, 1, 0});
    car.addComponent<Rigidbody>();
    w.createObject("Chassis", &car).addComponent<BoxCollider>();
    auto& listener = car.addComponent<ContactLog>();
    box(w, "Zone", {-20, 0.5f, 0}, {2, 2, 2}, 0, true);
    ball(w, "Visitor", {-20, 0.5f, 0});
    w.runFor(1.0f);
    // The visitor also rests on the ground, but no one listens to that pair, so it is not counted.
    EXPECT_EQ(physics.followedPairCount(), 2) << "the car on the ground and the visitor in the zone";
    EXPECT_EQ(listener.log, std::vector<std::string>{"hit Ground"});
    EXPECT_GT(listener.stays, 0);
    EXPECT_GT(listener.lastContactCount, 0u);
}

// What a listener hears does not depend on whether the bodies it meets listen too (they are
// the pairs the step skips when nobody does).
TEST(PhysicsWorld, AListenerHearsTheSameCallbacksWhetherItsNeighboursListenOrNot) {
    // Plays the same scene with or without listeners on the neighbours and returns what the one
    // listener heard, in a form that can be compared as a whole.
    auto play = [](bool neighboursListen) {
        World w;
        auto& floor = ground(w);
        Rigidbody& quiet = ball(w, "Quiet", {0, 0.5f, 0});
        Rigidbody& heard = ball(w, "Heard", {0.4f, 3, 0});  // glances off the quiet ball, bounces
        auto& listener = heard.gameObject().addComponent<ContactLog>();
        if (neighboursListen) {
            floor.addComponent<ContactLog>();
            quiet.gameObject().addComponent<ContactLog>();
        }
        std::vector<std::string> heardLog;
        for (int frame = 0; frame < 300; ++frame) {
            w.runFrames(1);
            // A snapshot per frame shows a callback that came a frame early or late, which the
            // final log alone would hide.
            heardLog.push_back(std::to_string(listener.log.size()) + "/" + std::to_string(listener.stays) +
                               "/" + std::to_string(listener.lastContactCount));
        }
        heardLog.insert(heardLog.end(), listener.log.begin(), listener.log.end());
        return heardLog;
    };
    const std::vector<std::string> alone = play(false);
    EXPECT_EQ(alone, play(true));
    // Two runs in which nothing happened would be equal too, so both contacts are confirmed to
    // have taken place.
    EXPECT_NE(std::find(alone.begin(), alone.end(), "hit Quiet"), alone.end());
    EXPECT_NE(std::find(alone.begin(), alone.end(), "hit Ground"), alone.end());
}

TEST(PhysicsWorld, AListenerSwitchedOffAndOnDuringAContactResumesWithStay) {
    World w;
    ground(w);
    Rigidbody& rb = ball(w, "Ball", {0, 0.5f, 0});
    auto& listener = rb.gameObject().addComponent<ContactLog>();
    w.runFor(1.0f);
    ASSERT_EQ(listener.log, std::vector<std::string>{"hit Ground"});
    listener.setEnabled(false);
    w.runFor(0.5f);
    const int stays = listener.stays;
    listener.setEnabled(true);
    w.runFor(0.5f);
    // Being switched off is not a parting: the listener must get neither an exit nor a second
    // enter for a contact that went on.
    EXPECT_EQ(listener.log, std::vector<std::string>{"hit Ground"}) << "the contact never ended";
    EXPECT_GT(listener.stays, stays);
    rb.transform().setPosition({30, 10, 0});
    w.runFor(0.2f);
    // After the pause the real end of the contact is still reported, and once.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"hit Ground", "part Ground"}));
}
