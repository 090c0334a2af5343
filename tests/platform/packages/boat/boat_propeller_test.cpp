// The boat-physics package's drive: the propeller pushes the hull along its heading to the top
// speed the water's drag allows, only while it is under the water; the rudder turns the hull as
// the water flows past; the keel takes up the sideways slide.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/boat/boat_buoyancy.hpp"
#include "platform/packages/boat/boat_propeller.hpp"
#include "platform/packages/boat/water_surface.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace {

using engine::Vector3;
using engine::boat::BoatBuoyancy;
using engine::boat::BoatPropeller;

constexpr float kMass = 1000.0f;
constexpr float kThrust = 5.0f;
constexpr float kDrag = 0.5f;  // of the speed per second, fully wet; half wet at rest

class FlatWater final : public engine::Behaviour, public engine::boat::WaterSurface {
public:
    float getWaterHeight(const Vector3&) const override { return transform().position().y; }
};

struct Harbour : ::testing::Test {
    engine::World world;
    FlatWater* water = nullptr;
    engine::GameObject* boat = nullptr;
    engine::Rigidbody* body = nullptr;
    BoatPropeller* drive = nullptr;
    BoatBuoyancy* hull = nullptr;

    Harbour() {
        water = &world.createObject("Water").addComponent<FlatWater>();
        boat = &world.createObject("Boat");
        auto& box = boat->addComponent<engine::BoxCollider>();
        box.setSize({2, 1, 6});
        box.setCenter({0, 0.1f, 0});
        body = &boat->addComponent<engine::Rigidbody>();
        body->setMass(kMass);
        hull = &boat->addComponent<BoatBuoyancy>();
        hull->floatPoints = {
            {-0.9f, -0.4f, -2.8f}, {0.9f, -0.4f, -2.8f}, {-0.9f, -0.4f, 2.8f}, {0.9f, -0.4f, 2.8f}};
        hull->pointDepth = 0.8f;
        hull->buoyancy = kMass * 9.81f * 2.0f;  // floats half its depth wet
        hull->heaveDamping = kMass * 6.0f;
        hull->waterDrag = kDrag;
        hull->water = water;
        drive = &boat->addComponent<BoatPropeller>();
        drive->thrust = kThrust;
        drive->water = water;
        world.runFor(3.0f);  // settled on its water line
    }
    float yawDegrees() const { return boat->transform().eulerAngles().y; }
};

TEST_F(Harbour, FullThrottleTopsOutWhereTheWaterHoldsTheHullBack) {
    drive->setAxes(0.0f, 1.0f);
    world.runFor(25.0f);
    const float top = kThrust / (kDrag * hull->submergedFraction());  // m/s
    EXPECT_NEAR(drive->speed() / 3.6f, top, top * 0.08f);
    EXPECT_NEAR(boat->transform().position().x, 0.0f, 0.05f) << "straight ahead, no helm";
    EXPECT_GT(boat->transform().position().z, 100.0f);
    drive->setAxes(0.0f, -1.0f);
    world.runFor(25.0f);
    EXPECT_LT(drive->speed(), 0.0f) << "astern";
}

TEST_F(Harbour, APropellerLiftedOutOfTheWaterPushesNothing) {
    body->setKinematic(true);
    boat->transform().setPosition({0, 3, 0});  // hoisted clear of the water
    body->setKinematic(false);
    drive->setAxes(0.0f, 1.0f);
    world.runFrames(3);
    EXPECT_FALSE(drive->propellerWet());
    EXPECT_NEAR(body->velocity().z, 0.0f, 0.01f);
}

TEST_F(Harbour, TheRudderTurnsTheHullUnderWayAndHardlyAtRest) {
    drive->setAxes(1.0f, 0.0f);  // helm over, no throttle, at rest
    world.runFor(2.0f);
    EXPECT_NEAR(yawDegrees(), 0.0f, 1.0f);
    drive->setAxes(0.0f, 1.0f);
    world.runFor(6.0f);
    drive->setAxes(1.0f, 1.0f);  // under way
    world.runFor(1.0f);
    const float yaw = yawDegrees();
    EXPECT_GT(yaw, 15.0f);
    EXPECT_LT(yaw, 90.0f);
}

TEST_F(Harbour, TheKeelTakesUpASidewaysSlide) {
    body->setVelocity({6.0f, 0.0f, 0.0f});  // pushed sideways, heading +Z
    world.runFor(1.5f);
    EXPECT_LT(std::fabs(body->velocity().x), 0.2f);
}

}  // namespace
