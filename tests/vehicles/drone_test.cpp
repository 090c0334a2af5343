/*
 * Flies a drone with scripted stick input over a tagged ground and an untagged roof, and checks
 * the parts attached to it. The fixture builds the scene and the drone's movement; each test then
 * adds the collision or propeller component it needs. Input axes keep their value until they are
 * set again, so the tests alternate between setting an axis and running the world. The button
 * tests judge by contact with the ground: shown while the drone rests there, hidden in the air or
 * on another surface.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/drone_collision.hpp"
#include "vehicles/drone_movement.hpp"
#include "vehicles/drone_propelers.hpp"

namespace {

class DroneHookUps : public ::testing::Test {
protected:
    // Heights follow from centre plus half the size: the ground's top is at -0.5 + 0.5 = 0 and the
    // roof's at 4.5 + 0.5 = 5. The roof reaches from z 27 to 33, and the drone starts at height 3,
    // clear of both.
    DroneHookUps() {
        auto& ground = world.createObject("Ground");
        ground.setTag(patrol::DroneCollision::kGroundTag);
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({80, 1, 80});
        auto& roof = world.createObject("Roof");
        roof.transform().setPosition({0, 4.5f, 30});
        roof.addComponent<engine::BoxCollider>().setSize({6, 1, 6});
        drone = &world.createObject("Drone");
        drone->transform().setPosition({0, 3, 0});
        drone->addComponent<engine::BoxCollider>().setSize({0.6f, 0.2f, 0.6f});
        drone->addComponent<engine::Rigidbody>().setMass(1.5f);
        movement = &drone->addComponent<patrol::DroneMovement>();
    }
    // Must stay declared before input, which is initialised from it; members are initialised in
    // the order of their declaration.
    engine::World world;
    engine::ScriptedInput& input = world.service<engine::ScriptedInput>();
    engine::GameObject* drone = nullptr;
    patrol::DroneMovement* movement = nullptr;
};

// Goes through hovering, landing, resting with the stick released, and take-off. The resting phase
// matters because contact must last without any downward input.
TEST_F(DroneHookUps, TheGroundButtonShowsWhileTheDroneRestsOnTheGroundAndHidesOnTakeOff) {
    auto& button = world.createObject("ConvertToRccCarBtn");
    button.setActive(false);
    drone->addComponent<patrol::DroneCollision>().ConvertToRccCarBtn = &button;
    world.runFor(1.0f);
    EXPECT_FALSE(button.activeSelf()) << "hovering";
    input.setAxis("Mouse Y", -1.0f);
    world.runFor(2.0f);
    EXPECT_TRUE(button.activeSelf()) << "landed";
    // The stick let go, it sits on the ground on its weight, not a hair above it.
    input.setAxis("Mouse Y", 0.0f);
    world.runFor(1.0f);
    EXPECT_TRUE(button.activeSelf()) << "resting";
    EXPECT_TRUE(movement->landed());
    input.setAxis("Mouse Y", 1.0f);
    world.runFor(1.0f);
    EXPECT_GT(drone->transform().position().y, 1.0f);
    EXPECT_FALSE(button.activeSelf()) << "took off";
}

TEST_F(DroneHookUps, OtherSurfacesAndAMissingButtonChangeNothing) {
    auto& button = world.createObject("ConvertToRccCarBtn");
    button.setActive(false);
    auto& collision = drone->addComponent<patrol::DroneCollision>();
    collision.ConvertToRccCarBtn = &button;
    // Up over the roof, across to it, and down onto it: a roof is not ground.
    input.setAxis("Mouse Y", 1.0f);
    world.runFor(1.0f);
    input.setAxis("Mouse Y", 0.0f);
    input.setAxis("Vertical", 1.0f);
    while (drone->transform().position().z < 25.5f) world.runFrames(1);
    // Released at z 25.5, short of the roof's edge at 27; the drone's remaining speed carries it
    // over the roof.
    input.setAxis("Vertical", 0.0f);
    world.runFor(2.0f);
    input.setAxis("Mouse Y", -1.0f);
    world.runFor(3.0f);
    const engine::Vector3 p = drone->transform().position();
    // The roof's top at 5 plus half the drone's height of 0.2 gives 5.1.
    ASSERT_NEAR(p.y, 5.1f, 0.2f) << "resting on the roof at z " << p.z;
    EXPECT_FALSE(button.activeSelf());
    // With no button, landing on the ground is harmless: the drone is down there, touching
    // it, and a button given back then shows at once.
    collision.ConvertToRccCarBtn = {};
    input.setAxis("Vertical", -1.0f);
    world.runFor(3.0f);  // off the roof and down on the ground
    input.setAxis("Vertical", 0.0f);
    world.runFor(0.5f);
    EXPECT_NEAR(drone->transform().position().y, 0.1f, 0.2f) << "down on the ground";
    EXPECT_LT(drone->transform().position().z, 24.0f) << "off the roof";
    EXPECT_FALSE(button.activeSelf());
    // No new landing happens here, so the button can appear only if the continuing contact is
    // acted on, not just the first touch.
    collision.ConvertToRccCarBtn = &button;
    world.runFrames(2);
    EXPECT_TRUE(button.activeSelf()) << "still resting on the ground";
}

// The first four are fixed settings and compared exactly; the current speed is computed, so it
// gets a tolerance around the idle rate.
TEST_F(DroneHookUps, ThePropellersRunAtTheGamesRates) {
    auto& props = drone->addComponent<patrol::DronePropelers>();
    world.runFrames(1);
    EXPECT_EQ(props.spinDifference, 1.0f);
    EXPECT_EQ(props.vortexSpeed, 20.0f);
    EXPECT_EQ(props.idleRotationSpeed, 1000.0f);
    EXPECT_EQ(props.movingRotationSpeed, 2000.0f);
    EXPECT_NEAR(props.currentRotationSpeed, 1000.0f, 1.0f);
}

}  // namespace
