/*
 * Walks a NavMeshAgent over small baked meshes and checks where it goes, how fast, and when it
 * gives up its path. Each test bakes a scene into the world's NavMesh service, spawns an agent and
 * gives it a destination. The path is planned inside setDestination, so it can be checked at once,
 * while movement needs frames to run. The tests then read the transform, the remaining distance
 * and the velocity, which are what game code would see.
 */
#include "platform/navigation/nav_mesh_agent.hpp"

#include <gtest/gtest.h>

#include "../../support/log_capture.hpp"
#include "nav_test_scenes.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using engine::Vector3;
using engine::NavAreas::maskOf;
using namespace navtest;

class AgentTest : public ::testing::Test {
protected:
    // Bakes into the world's own NavMesh service, which is where the agents find their mesh. A
    // failed ASSERT_TRUE leaves only this helper, so the test itself goes on and fails at its next
    // check.
    void bake(const engine::NavMeshSource& src) {
        ASSERT_TRUE(world.service<engine::NavMesh>().bake(src, smallSettings()).ok);
    }
    NavMeshAgent& spawn(const Vector3& at) {
        auto& o = world.createObject("Walker");
        // Placed before the component is added, so the agent starts its life at this spot and not
        // at the origin.
        o.transform().setPosition(at);
        return o.addComponent<NavMeshAgent>();
    }
    /// Runs frames until the agent stops moving with a path, or `limit` seconds pass.
    float walk(NavMeshAgent& agent, float limit) {
        const double start = world.clock().time;
        // One frame runs before the velocity is looked at: an agent that was only just given a
        // destination may still have none, and the loop would end before the walk began.
        world.runFrames(1);
        while (world.clock().time - start < limit && agent.velocity().sqrMagnitude() > 0.0f)
            world.runFrames(1);
        return static_cast<float>(world.clock().time - start);
    }
    engine::World world;
};

TEST_F(AgentTest, WalksRoundTheWallAtItsSpeedAndStopsOnTheDestination) {
    bake(groundWithWall());
    NavMeshAgent& agent = spawn({-10, 0, 2});
    agent.speed = 4.0f;
    const Vector3 goal{10, 0, 2};
    ASSERT_TRUE(agent.setDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    const float planned = agent.remainingDistance();
    // The straight line is 20 long and runs through the wall, so more than 22 shows that the plan
    // already includes the detour.
    EXPECT_GT(planned, 22.0f);

    float maxStep = 0.0f;
    Vector3 last = agent.transform().position();
    const double start = world.clock().time;
    // Ends when the agent has both arrived and come to rest, or after 1800 frames, which is 30
    // seconds.
    for (int i = 0;
         i < 60 * 30 && !(agent.remainingDistance() < 1e-3f && agent.velocity() == Vector3::zero()); ++i) {
        world.runFrames(1);
        const Vector3 now = agent.transform().position();
        // Keeps the longest single step. At speed 4 a frame allows 4 / 60, about 0.067, so a jump
        // along the path shows up here even if the total time looks right.
        maxStep = std::max(maxStep, Vector3::distance(now, last));
        EXPECT_FALSE(kWall.contains(now, 0.3f)) << now.x << "," << now.z;
        last = now;
    }
    const float took = static_cast<float>(world.clock().time - start);
    EXPECT_LT(Vector3::distance(agent.transform().position(), goal), 0.1f);
    EXPECT_NEAR(agent.remainingDistance(), 0.0f, 1e-3f);
    EXPECT_LE(maxStep, agent.speed / 60.0f + 1e-3f);
    // The planned length at full speed is the least time possible. Up to two seconds more is
    // accepted, as the agent need not be at full speed throughout.
    EXPECT_GE(took, planned / agent.speed);
    EXPECT_LT(took, planned / agent.speed + 2.0f);

    world.runFor(1.0f);  // arrived agents stay put
    EXPECT_LT(Vector3::distance(agent.transform().position(), goal), 0.1f);
}

TEST_F(AgentTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    bake(groundWithWall());
    NavMeshAgent& agent = spawn({-10, 0, -14});
    agent.stoppingDistance = 2.0f;
    ASSERT_TRUE(agent.setDestination({10, 0, -14}));
    walk(agent, 20.0f);
    // The destination is at x = 10 and the stopping distance is 2, so the walk ends at x = 8 with
    // 2 still remaining.
    EXPECT_NEAR(agent.transform().position().x, 8.0f, 0.1f);
    EXPECT_NEAR(agent.remainingDistance(), 2.0f, 0.1f);
}

TEST_F(AgentTest, StopHoldsItsPlaceAndResumeCarriesOn) {
    bake(groundWithWall());
    NavMeshAgent& agent = spawn({-10, 0, -14});
    ASSERT_TRUE(agent.setDestination({10, 0, -14}));
    // Lets the agent get under way, so that stop() is tried on a moving agent.
    world.runFor(1.0f);
    agent.stop();
    const Vector3 held = agent.transform().position();
    world.runFor(1.0f);
    // Compared exactly: after stop() there is no coasting at all. The path is kept, with its two
    // corners, and resume() needs no new destination.
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.path().corners.size(), 2u);
    agent.resume();
    walk(agent, 20.0f);
    EXPECT_NEAR(agent.transform().position().x, 10.0f, 0.1f);
}

TEST_F(AgentTest, WaterAgentKeepsToTheCanal) {
    bake(groundWithCanal());
    NavMeshAgent& agent = spawn({-12, 0, -12});
    // Set before the destination is given, because the path is planned in that call with the mask
    // of that moment.
    agent.areaMask = maskOf(kWater);
    agent.speed = 10.0f;
    ASSERT_TRUE(agent.setDestination({12, 0, -12}));
    for (int i = 0; i < 60 * 15; ++i) {
        world.runFrames(1);
        // Checked after each of the 900 frames, since a short cut across the ground could still
        // end at the right place. ASSERT ends the test at the first step outside.
        ASSERT_TRUE(inCanal(agent.transform().position(), 0.3f));
    }
    EXPECT_LT(Vector3::distance(agent.transform().position(), {12, 0, -12}), 0.1f);
}

TEST_F(AgentTest, UnreachableDestinationLeadsToTheNearestPointAndSaysPartial) {
    bake(groundWithWalledYard());
    NavMeshAgent& agent = spawn({-10, 0, -10});
    agent.speed = 8.0f;
    // Returns true although the goal is walled in: a partial path counts as success, and
    // pathStatus() tells the two apart.
    ASSERT_TRUE(agent.setDestination({10, 0, 10}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Partial);
    walk(agent, 20.0f);
    const Vector3 p = agent.transform().position();
    EXPECT_FALSE(RectXZ({5, 5, 15, 15}).contains(p)) << p.x << "," << p.z;
    // The yard's edge is 5 from the goal, so 8 leaves 3 for the wall and the agent's clearance
    // while still requiring the near side.
    EXPECT_LT(Vector3::distance(p, {10, 0, 10}), 8.0f);
}

TEST_F(AgentTest, MovedByCodeItPlansAgainFromTheNewSpot) {
    bake(groundWithWall());
    NavMeshAgent& agent = spawn({-10, 0, -14});
    agent.stop();  // plans but does not walk, the way a route line uses it
    ASSERT_TRUE(agent.setDestination({10, 0, -14}));
    EXPECT_NEAR(agent.path().corners.front().x, -10.0f, 0.1f);
    // Moves the object behind the agent's back. The old path ran straight along z = -14; from z =
    // 2 the wall is in the way, so a new plan has at least three corners.
    agent.transform().setPosition({-10, 0, 2});
    world.runFrames(1);
    const auto path = agent.path();
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, 2.0f, 0.1f);
    // The agent is still stopped, so planning again must not set it walking.
    EXPECT_NEAR(agent.transform().position().x, -10.0f, 0.01f);
}

TEST_F(AgentTest, WarpResetPathAndDisablingDropThePath) {
    bake(groundWithWall());
    NavMeshAgent& agent = spawn({-10, 0, -14});
    ASSERT_TRUE(agent.setDestination({10, 0, -14}));
    agent.resetPath();
    EXPECT_FALSE(agent.hasPath());
    world.runFor(0.5f);
    EXPECT_NEAR(agent.transform().position().x, -10.0f, 0.01f);

    // Warping snaps to the mesh, so a target half a unit above the ground ends up on it. A point
    // with no mesh near it is refused.
    EXPECT_TRUE(agent.warp({5, 0.5f, 5}));
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.3f);
    EXPECT_FALSE(agent.warp({200, 0, 0}));

    ASSERT_TRUE(agent.warp({5, 0, 5}));
    ASSERT_TRUE(agent.setDestination({10, 0, 5}));
    // Disabling drops the path, and destinations are refused until the agent is enabled again.
    agent.setEnabled(false);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.setDestination({10, 0, 5}));
    agent.setEnabled(true);
    EXPECT_TRUE(agent.setDestination({10, 0, 5}));
}

TEST_F(AgentTest, WithoutAMeshSetDestinationFailsWithOneWarning) {
    testing_support::LogCapture log;
    NavMeshAgent& agent = spawn({0, 0, 0});
    EXPECT_FALSE(agent.setDestination({5, 0, 5}));
    EXPECT_FALSE(agent.setDestination({6, 0, 5}));
    EXPECT_FALSE(agent.hasPath());
    // Two refused calls but one warning, so an agent asked every frame does not flood the log.
    EXPECT_EQ(log.count("is not on a navigation mesh"), 1);
    world.runFrames(2);

    // A mesh baked later is found without re-adding the agent.
    bake(groundWithWall());
    EXPECT_TRUE(agent.setDestination({5, 0, 5}));
}

TEST_F(AgentTest, WithoutUpdatePositionOnlyTheSimulatedPositionMoves) {
    bake(groundWithWall());
    NavMeshAgent& agent = spawn({-10, 0, -14});
    agent.updatePosition = false;
    ASSERT_TRUE(agent.setDestination({10, 0, -14}));
    world.runFor(1.0f);
    EXPECT_NEAR(agent.transform().position().x, -10.0f, 1e-4f);
    // After one second the simulated position is more than one unit ahead, while the transform has
    // stayed where it was.
    EXPECT_GT(agent.nextPosition().x, -9.0f);
}

}  // namespace
