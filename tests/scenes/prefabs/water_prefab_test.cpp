// The harbour as shipped: deadly in every city mode but boat mode, and its channel buoys float on
// it with the boat-physics package, a third of them under water, whatever the mode.
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/packages/boat/boat_buoyancy.hpp"
#include "support/game/shipped_game.hpp"

namespace {

TEST(Harbour, IsDeadlyOutsideBoatModeAndItsBuoysFloat) {
    for (const int mode : {1, 2, 5, 6}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        engine::Log::setConsole(false);
        game_fixture::ShippedGame game(mode, 1);
        game.world.runFor(10.0f);
        engine::Log::setConsole(true);
        EXPECT_EQ(game.at("Environment/City/HarbourWater").activeSelf(), mode != 2);
        for (int b = 1; b <= 5; ++b) {
            engine::GameObject& buoy = game.at("Environment/City/Buoy" + std::to_string(b));
            const auto* floats = buoy.getComponent<engine::boat::BoatBuoyancy>();
            ASSERT_NE(floats, nullptr);
            EXPECT_NEAR(floats->submergedFraction(), 1.0f / 3.0f, 0.02f);
            EXPECT_GT(buoy.transform().position().y, 0.0f) << "held up by the water, not its floor";
        }
    }
}

}  // namespace
