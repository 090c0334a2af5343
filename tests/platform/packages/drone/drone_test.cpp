/*
 * Flies drones from scripted stick input and checks their speed, height and heading, their
 * propellers and the camera that follows them. The package offers its work as separate routines,
 * so three small subclasses call them from the engine's callbacks. An axis stays as set until a
 * test changes it, and results are read after some simulated seconds so that speeds can settle.
 * With a camera in the world, its pick decides which drone obeys the sticks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/drone/drone_camera_base.hpp"
#include "platform/packages/drone/drone_physics.hpp"
#include "platform/packages/drone/drone_propeller_animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace {

using engine::Vector3;
using engine::drone::DronePhysics;

/// The package's routines run in the order a game's hook-up would run them.
class TestDrone final : public DronePhysics {
public:
    void onCreate() override { setUpPhysics(); }
    void onFixedUpdate() override {
        readVelocity();
        clampSpeedValues();
        applyInputSettings();
        // The velocity, speed limits and settings are handled by now, but no movement is applied,
        // hover included, so gravity alone acts on the body.
        if (flightRecorderOverride) return;
        movementUpDown();
        movementLeftRight();
        rotation();
        movementForward();
        basicHoverAndRotation();
    }
};

class TestPropellers final : public engine::drone::DronePropellerAnimator {
public:
    void onCreate() override { setUpPropellers(); }
    void onUpdate() override {
        readRotationInputs();
        applyRotationDifferentials();
    }
};

class TestCamera final : public engine::drone::DroneCameraBase {
public:
    void onCreate() override { dronePickInitialization(); }
    // Following runs in the same fixed step that moves the drones.
    void onFixedUpdate() override { followCamera(); }
    // The switch button is looked at once a frame, since a fixed step may run zero or several
    // times in a frame and so miss a press or see it twice.
    void onUpdate() override { pickDroneToControl(); }
};

class DroneTest : public ::testing::Test {
protected:
    TestDrone& drone(const char* name, const Vector3& at) {
        auto& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize({0.6f, 0.2f, 0.6f});
        o.addComponent<engine::Rigidbody>().setMass(1.5f);
        // Added last so that the Rigidbody is already there for setUpPhysics.
        return o.addComponent<TestDrone>();
    }
    engine::World world;
    // Initialised from world, which must therefore be declared first.
    engine::ScriptedInput& input = world.service<engine::ScriptedInput>();
};

TEST_F(DroneTest, ItHoversWithTheSticksAtRestAndClimbsAtItsVerticalSpeed) {
    TestDrone& d = drone("Drone", {0, 10, 0});
    world.runFor(3.0f);
    EXPECT_NEAR(d.transform().position().y, 10.0f, 0.05f);
    input.setAxis("Mouse Y", 1.0f);
    world.runFor(3.0f);
    EXPECT_NEAR(d.velocity().y, d.maxVerticalSpeed, 0.3f);
}

TEST_F(DroneTest, ItFliesAlongItsHeadingAndTurnsWithTheTurnStick) {
    TestDrone& d = drone("Drone", {0, 10, 0});
    input.setAxis("Vertical", 1.0f);
    world.runFor(4.0f);
    // The drone starts unturned, so its heading is +Z and x has to stay near zero.
    EXPECT_NEAR(d.velocity().z, d.maxForwardSpeed, 0.5f);
    EXPECT_NEAR(d.velocity().x, 0.0f, 0.1f);
    EXPECT_NEAR(d.transform().position().y, 10.0f, 0.2f) << "flying forward holds the height";
    // Forward is released so that only the turn stick acts; a second of it should give about a
    // quarter turn.
    input.setAxis("Vertical", 0.0f);
    input.setAxis("Mouse X", 1.0f);
    world.runFor(1.0f);
    EXPECT_NEAR(d.transform().eulerAngles().y, 90.0f, 12.0f);
}

TEST_F(DroneTest, ARecorderOverrideLeavesTheMovementsToTheRecorder) {
    TestDrone& d = drone("Drone", {0, 10, 0});
    d.flightRecorderOverride = true;
    input.setAxis("Vertical", 1.0f);
    world.runFor(1.0f);
    // One second of free fall is about 4.9 m (half of 9.81), so from 10 the drone should be near
    // 5.1.
    EXPECT_LT(d.transform().position().y, 6.0f) << "no hover either: it falls";
    EXPECT_NEAR(d.velocity().z, 0.0f, 1e-3f);
}

TEST_F(DroneTest, PropellersSpinUpWhileSteeredAndVorticesShowWhenFast) {
    TestDrone& d = drone("Drone", {0, 10, 0});
    auto& props = d.gameObject().addComponent<TestPropellers>();
    auto& vortex = world.createObject("Vortex", &d.gameObject());
    props.vortices.emplace_back(&vortex);
    for (int i = 0; i < 4; ++i)
        props.propellers.emplace_back(
            &world.createObject("Prop" + std::to_string(i), &d.gameObject()).transform());
    // The propellers were listed only after the component was added, so the set-up is called again
    // to take them in.
    props.setUpPropellers();
    world.runFor(1.0f);
    EXPECT_NEAR(props.currentRotationSpeed, props.idleRotationSpeed, 1.0f);
    EXPECT_FALSE(vortex.activeSelf());
    input.setAxis("Vertical", 1.0f);
    world.runFor(4.0f);
    EXPECT_NEAR(props.currentRotationSpeed, props.movingRotationSpeed, 10.0f);
    EXPECT_TRUE(vortex.activeSelf());
    // Neighbours turn opposite ways.
    const float a0 = props.angles()[0];
    const float a1 = props.angles()[1];
    world.runFrames(1);
    EXPECT_GT(std::fmod(props.angles()[0] - a0 + 360.0f, 360.0f), 0.0f);
    EXPECT_GT(std::fmod(a1 - props.angles()[1] + 360.0f, 360.0f), 0.0f);
}

TEST_F(DroneTest, TheCameraFollowsThePickedDroneAndOnlyThatOneReadsTheSticks) {
    TestDrone& first = drone("First", {0, 10, 0});
    // Placed 50 away, so a camera distance under 10 shows which drone is being followed.
    TestDrone& second = drone("Second", {50, 10, 0});
    auto& cam = world.createObject("DroneCam").addComponent<TestCamera>();
    cam.switchButton = "Fire1";
    world.runFrames(1);
    ASSERT_EQ(cam.droneCount(), 2u);
    EXPECT_EQ(cam.current(), &first);
    input.setAxis("Vertical", 1.0f);
    world.runFor(2.0f);
    EXPECT_GT(first.velocity().z, 5.0f);
    EXPECT_NEAR(second.velocity().z, 0.0f, 0.05f);
    EXPECT_LT(Vector3::distance(cam.transform().position(), first.transform().position()), 10.0f);

    input.press("Fire1");
    world.runFrames(2);
    EXPECT_EQ(cam.current(), &second);
    // Vertical is still held at 1, so the newly picked drone obeys it without new input. In the
    // same time the camera has to cross the gap between the two.
    world.runFor(3.0f);
    EXPECT_GT(second.velocity().z, 5.0f);
    EXPECT_LT(Vector3::distance(cam.transform().position(), second.transform().position()), 10.0f);
}

}  // namespace
