#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/boat/boat_buoyancy.hpp"
#include "platform/packages/boat/water_surface.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace {

using engine::Vector3;
using engine::boat::BoatBuoyancy;

constexpr float kG = 9.81f;
constexpr float kBuoyancy = 20000.0f;
constexpr float kPointDepth = 0.5f;

/// Flat water at its object's height, like the game's own.
class FlatWater final : public engine::Behaviour, public engine::boat::WaterSurface {
public:
    float getWaterHeight(const Vector3&) const override { return transform().position().y; }
};

/// A 2 x 1 x 4 m hull of `mass` kg, its keel at its origin, floating points at its four bottom
/// corners, dropped at the surface of `water`.
BoatBuoyancy& hull(engine::World& world, FlatWater& water, float mass) {
    auto& o = world.createObject("Boat");
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({2, 1, 4});
    box.setCenter({0, 0.5f, 0});
    o.addComponent<engine::Rigidbody>().setMass(mass);
    auto& b = o.addComponent<BoatBuoyancy>();
    b.floatPoints = {{-0.9f, 0, -1.9f}, {0.9f, 0, -1.9f}, {-0.9f, 0, 1.9f}, {0.9f, 0, 1.9f}};
    b.buoyancy = kBuoyancy;
    b.pointDepth = kPointDepth;
    b.water = &water;
    return b;
}

class BoatBuoyancyTest : public ::testing::Test {
protected:
    BoatBuoyancyTest() {
        waterObject = &world.createObject("Water");
        water = &waterObject->addComponent<FlatWater>();
    }

    BoatBuoyancy& boat(float mass) {
        BoatBuoyancy& b = hull(world, *water, mass);
        boatObject = &b.gameObject();
        body = boatObject->getComponent<engine::Rigidbody>();
        return b;
    }
    /// How deep a hull of `mass` floats: the submerged share that carries it, times the depth.
    static float draft(float mass) { return mass * kG / kBuoyancy * kPointDepth; }
    float keel() const { return boatObject->transform().position().y; }

    engine::World world;
    engine::GameObject* waterObject = nullptr;
    FlatWater* water = nullptr;
    engine::GameObject* boatObject = nullptr;
    engine::Rigidbody* body = nullptr;
};

// A boat settles where the water carries its weight, still; a load sinks it deeper in proportion,
// and more than the hull can carry sinks it.
TEST_F(BoatBuoyancyTest, AtRestTheHullFloatsAtTheDraftItsWeightNeeds) {
    auto& b = boat(500.0f);
    world.runFor(12.0f);
    EXPECT_NEAR(keel(), -draft(500.0f), 0.01f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.02f);
    EXPECT_NEAR(b.submergedFraction(), 500.0f * kG / kBuoyancy, 0.01f);
}

TEST_F(BoatBuoyancyTest, ALoadSinksTheHullDeeperAndTooMuchSinksIt) {
    struct Case {
        float mass;
        bool floats;
    };
    for (const Case c : {Case{300, true}, Case{900, true}, Case{1800, true}, Case{2600, false}}) {
        SCOPED_TRACE(c.mass);
        engine::World fresh;
        auto& o = hull(fresh, fresh.createObject("Water").addComponent<FlatWater>(), c.mass).gameObject();
        fresh.runFor(12.0f);
        if (c.floats) {
            EXPECT_NEAR(o.transform().position().y, -draft(c.mass), 0.015f);
        } else {
            EXPECT_LT(o.transform().position().y, -5.0f) << "more than the hull can carry goes under";
        }
    }
}

TEST_F(BoatBuoyancyTest, AHeeledBoatRightsItselfAndFollowsTheWaterUp) {
    boat(500.0f);
    boatObject->transform().setEulerAngles({0, 0, 20});
    world.runFor(10.0f);
    const Vector3 e = boatObject->transform().eulerAngles();
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1.0f);
    waterObject->transform().setPosition({0, 2, 0});
    world.runFor(10.0f);
    EXPECT_NEAR(keel(), 2.0f - draft(500.0f), 0.02f) << "the surface is asked every step";
}

// The water holds a moving hull back by a share of its speed per second, in proportion to how
// much of it is wet; out of the water nothing holds it.
TEST_F(BoatBuoyancyTest, TheWaterSlowsAGlidingHullAndNothingHoldsOneOutOfIt) {
    auto& b = boat(1000.0f);
    b.waterDrag = 0.5f;
    world.runFor(8.0f);
    body->setVelocity({10, 0, 0});
    world.runFor(1.0f);
    const float wet = 1000.0f * kG / kBuoyancy;
    EXPECT_NEAR(body->velocity().x, 10.0f * std::exp(-0.5f * wet), 0.1f);
    world.runFor(9.0f);
    EXPECT_LT(std::fabs(body->velocity().x), 1.0f) << "left to itself it glides to a stop";

    world.service<engine::PhysicsWorld>().setGravity({});
    world.destroy(*waterObject);
    world.runFor(0.1f);
    body->setVelocity({10, 0, 0});
    world.runFor(1.0f);
    EXPECT_FLOAT_EQ(b.submergedFraction(), 0.0f);
    EXPECT_NEAR(body->velocity().x, 10.0f, 0.01f) << "a gone water no longer drags";
}

}  // namespace
