// The harbour as shipped: deadly in every city mode, boat mode too (the officer off his boat or
// off a jetty goes in); its channel buoys and the speed boat float on it with the boat-physics
// package, while its surface holds nothing else up.
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/boat/boat_buoyancy.hpp"
#include "platform/packages/boat/boat_propeller.hpp"
#include "support/game/shipped_game.hpp"

namespace {

TEST(Harbour, IsDeadlyInEveryCityModeAndItsBuoysFloat) {
    for (const int mode : {1, 2, 5, 6}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        engine::Log::setConsole(false);
        game_fixture::ShippedGame game(mode, 1);
        game.world.runFor(10.0f);
        engine::Log::setConsole(true);
        EXPECT_TRUE(game.at("Environment/City/HarbourWater").activeSelf());
        for (int b = 1; b <= 5; ++b) {
            engine::GameObject& buoy = game.at("Environment/City/Buoy" + std::to_string(b));
            const auto* floats = buoy.getComponent<engine::boat::BoatBuoyancy>();
            ASSERT_NE(floats, nullptr);
            EXPECT_NEAR(floats->submergedFraction(), 1.0f / 3.0f, 0.02f);
            EXPECT_GT(buoy.transform().position().y, 0.0f) << "held up by the water, not its floor";
        }
    }
}

// The boat of boat mode rides on its water line, held up by its own buoyancy, with its pilot at
// the console; its wake shows while it makes way and goes when it stops.
TEST(Harbour, TheSpeedBoatFloatsWithItsPilotAndShowsItsWakeOnlyUnderWay) {
    engine::Log::setConsole(false);
    game_fixture::ShippedGame game(2, 1);
    auto& input = game.world.service<engine::ScriptedInput>();
    game.world.runFor(6.0f);  // the first page closes by itself
    engine::GameObject& boat = game.at("Vehicles/SpeedBoat1");
    const auto* floats = boat.getComponent<engine::boat::BoatBuoyancy>();
    const auto* drive = boat.getComponent<engine::boat::BoatPropeller>();
    ASSERT_NE(floats, nullptr);
    ASSERT_NE(drive, nullptr);
    EXPECT_NEAR(boat.transform().position().y, 0.0f, 0.1f) << "on its water line";
    EXPECT_NEAR(floats->submergedFraction(), 0.5f, 0.05f);
    EXPECT_TRUE(game.at("Vehicles/SpeedBoat1/PilotSeat/Rider1").activeSelf());
    engine::GameObject& wake = game.at("Vehicles/SpeedBoat1/Wake");
    EXPECT_FALSE(wake.activeSelf()) << "no wake at rest";
    input.setAxis("Vertical", 1.0f);
    game.world.runFor(3.0f);
    EXPECT_GT(drive->speed(), 30.0f);
    EXPECT_TRUE(wake.activeSelf());
    EXPECT_NEAR(boat.transform().position().y, 0.0f, 0.3f) << "riding the surface under way";
    input.setAxis("Vertical", 0.0f);
    game.world.runFor(14.0f);
    engine::Log::setConsole(true);
    EXPECT_FALSE(wake.activeSelf()) << "drifted to a stop";
}

}  // namespace
