// The water the boats float on answers the height of its own object, wherever it is asked, and a
// hull of the boat-physics package floats on it.
#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/boat/boat_buoyancy.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/water_interface.hpp"

namespace {

TEST(WaterInterface, TheSurfaceIsFlatAtTheHeightOfItsObjectAndFollowsIt) {
    engine::World world;
    auto& sea = world.createObject("Sea");
    sea.transform().setPosition({100, -0.5f, 40});
    auto& water = sea.addComponent<patrol::WaterInterface>();
    for (const engine::Vector3 p :
         {engine::Vector3{0, 0, 0}, engine::Vector3{-900, 50, 3000}, engine::Vector3{100, -20, 40}})
        EXPECT_FLOAT_EQ(water.getWaterHeight(p), -0.5f);
    sea.transform().setPosition({0, 3, 0});
    EXPECT_FLOAT_EQ(water.getWaterHeight({5, 0, 5}), 3.0f);

    auto& boat = world.createObject("Boat");
    boat.addComponent<engine::BoxCollider>().setSize({2, 1, 4});
    boat.addComponent<engine::Rigidbody>().setMass(400.0f);
    auto& hull = boat.addComponent<engine::boat::BoatBuoyancy>();
    hull.floatPoints = {
        {-0.9f, -0.5f, -1.9f}, {0.9f, -0.5f, -1.9f}, {-0.9f, -0.5f, 1.9f}, {0.9f, -0.5f, 1.9f}};
    hull.water = &water;
    world.runFor(10.0f);
    EXPECT_GT(hull.submergedFraction(), 0.0f);
    EXPECT_NEAR(boat.transform().position().y, 3.0f, 0.5f) << "afloat at the water's height";
}

}  // namespace
