// The HUD's speedometer in the shipped game: shown while riding every mode's vehicle, reading the
// vehicle's speed in km/h as it gathers pace, and gone once the officer is off.
#include "vehicles/speedometer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "missions/level_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/button.hpp"
#include "session/game_mode.hpp"
#include "support/case_name.hpp"
#include "support/game/shipped_game.hpp"

namespace {

struct RideCase {
    const char* name;
    int mode;
    float throttle;  // the axis held to gather pace ("Vertical")
    // A lower bound only, to prove that the vehicle really moves before its reading is compared.
    float atLeast;   // km/h after three seconds of it
};
void PrintTo(const RideCase& c, std::ostream* os) {
    *os << c.name;
}

// Each ride starts a complete shipped game in its own mode, so the readout is tested with the real
// HUD and vehicle.
class Speedometer : public ::testing::TestWithParam<RideCase> {};

// std::stoi reads the leading digits and stops at the space, so "36 km/h" gives 36. It throws if
// the text does not start with a number.
int shownKmh(const engine::Text& t) {
    const std::string& s = t.text;
    EXPECT_NE(s.find(" km/h"), std::string::npos) << s;
    return std::stoi(s);
}

TEST_P(Speedometer, ReadsTheRiddenVehiclesSpeedAndHidesOnFoot) {
    const RideCase& c = GetParam();
    engine::Log::setConsole(false);
    game_fixture::ShippedGame game(c.mode, 1);
    auto& input = game.world.service<engine::ScriptedInput>();
    game.world.runFor(6.0f);  // in the vehicle, the pages closed by themselves
    engine::GameObject& plate = game.at("HUD/Game_Elements/Speedometer");
    const auto& readout = *game.at("HUD/Game_Elements/Speedometer/Speed").getComponent<engine::Text>();
    ASSERT_TRUE(plate.activeInHierarchy()) << "riding";
    patrol::LevelManager* lm = patrol::LevelManager::Instance();
    ASSERT_NE(lm, nullptr);
    engine::GameObject* vehicle = lm->CurrentBike.get();
    ASSERT_NE(vehicle, nullptr);
    const auto* body = vehicle->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    input.setAxis("Vertical", c.throttle);
    game.world.runFor(3.0f);
    // Worked out from the body's velocity, independently of the speedometer: metres per second
    // times 3.6.
    const float kmh = body->velocity().magnitude() * 3.6f;
    EXPECT_GE(kmh, c.atLeast) << "the vehicle gathers pace";
    // The readout shows whole kilometres, so rounding alone can put it off by up to one; the rest
    // of the margin allows for a small change in speed.
    EXPECT_NEAR(shownKmh(readout), kmh, 1.5f);
    input.setAxis("Vertical", 0.0f);
    ASSERT_TRUE(game.at("HUD/Controls/ExitVehicle").getComponent<engine::Button>()->click());
    // The helicopter's exit runs through its hand-off and takes about 4.5 s, against 0.7 s for the
    // other vehicles, so it needs the longer wait.
    game.world.runFor(c.mode == patrol::kHeliMode ? 6.0f : 2.5f);
    EXPECT_FALSE(plate.activeInHierarchy()) << "on foot";
    engine::Log::setConsole(true);
}

// The helicopter gets no throttle and a minimum of zero, so its row checks only that the plate
// shows, agrees with the body's speed and goes away.
INSTANTIATE_TEST_SUITE_P(EveryVehicle, Speedometer,
                         ::testing::Values(RideCase{"Bike", patrol::kBikeMode, 1.0f, 20.0f},
                                           RideCase{"Boat", patrol::kBoatMode, 1.0f, 15.0f},
                                           RideCase{"Dog", patrol::kDogMode, 1.0f, 15.0f},
                                           RideCase{"Jeep", patrol::kJeepMode, 1.0f, 20.0f},
                                           RideCase{"Helicopter", patrol::kHeliMode, 0.0f, 0.0f}),
                         testing_support::caseName<RideCase>);

// Input is in metres per second: 10 × 3.6 = 36. For -12.5 the product is -45, and the sign is
// dropped.
TEST(SpeedometerReading, IsWholeKilometresAnHour) {
    EXPECT_EQ(patrol::Speedometer::reading(0.0f), "0 km/h");
    EXPECT_EQ(patrol::Speedometer::reading(10.0f), "36 km/h");
    EXPECT_EQ(patrol::Speedometer::reading(-12.5f), "45 km/h");  // backing up reads the same
}

}  // namespace
