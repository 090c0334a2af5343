// The shipped vehicles ridden as a player rides them, through the named axes: a released
// throttle slows the bike and the boat to a stop on flat ground, and the bike takes a city
// junction at 40 km/h by steering alone, its tyres gripping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/core/log.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/boat/boat_propeller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "session/game_mode.hpp"
#include "support/case_name.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using game_fixture::ShippedGame;

constexpr int kFramesPerSecond = 60;
constexpr float kIntro = 5.6f;  // the first level's pages close by themselves after 5 s

/// Holds the throttle axis so that the vehicle cruises at `kmh`, as a player watching the
/// speedometer does (no brake).
void cruise(engine::ScriptedInput& input, const engine::carphysics::CarController& car, float kmh) {
    input.setAxis("Vertical", std::clamp((kmh - car.speed()) * 0.2f, 0.0f, 1.0f));
}

struct CoastCase {
    const char* name;
    int mode;
    const char* vehicle;
};
void PrintTo(const CoastCase& c, std::ostream* os) {
    *os << c.name;
}

class ReleasedThrottle : public ::testing::TestWithParam<CoastCase> {};

TEST_P(ReleasedThrottle, SlowsTheVehicleFromFiftyFiveToBelowFiveKmhWithinTenSeconds) {
    const CoastCase& c = GetParam();
    engine::Log::setConsole(false);
    ShippedGame game(c.mode, 1);
    auto& input = game.world.service<engine::ScriptedInput>();
    game.world.runFor(kIntro);
    engine::GameObject& vehicle = game.at(c.vehicle);
    auto* car = vehicle.getComponent<engine::carphysics::CarController>();
    auto* boat = vehicle.getComponent<engine::boat::BoatPropeller>();
    ASSERT_TRUE(car != nullptr || boat != nullptr) << c.vehicle << " has no drive";
    const auto speed = [&] { return car != nullptr ? car->speed() : boat->speed(); };
    input.setAxis("Vertical", 1.0f);
    for (int f = 0; f < 10 * kFramesPerSecond && speed() < 55.0f; ++f) game.world.runFrames(1);
    ASSERT_GE(speed(), 55.0f);
    input.setAxis("Vertical", 0.0f);
    double below = -1.0;
    for (int f = 1; f <= 12 * kFramesPerSecond && below < 0; ++f) {
        game.world.runFrames(1);
        if (speed() < 5.0f) below = static_cast<double>(f) / kFramesPerSecond;
    }
    engine::Log::setConsole(true);
    ASSERT_GT(below, 0.0) << "still at " << speed() << " km/h after 12 s";
    EXPECT_LT(below, 10.0);
    EXPECT_GT(below, 3.0) << "a coast, not a brake";
}

INSTANTIATE_TEST_SUITE_P(Handling, ReleasedThrottle,
                         ::testing::Values(CoastCase{"BikeOnTheStreet", patrol::kBikeMode, "Vehicles/Bike1"},
                                           CoastCase{"BoatOnTheHarbour", patrol::kBoatMode,
                                                     "Vehicles/SpeedBoat1"}),
                         testing_support::caseName<CoastCase>);

struct JunctionCase {
    const char* name;
    float turnIn;  // metres before the crossing's centre where the rider steers full right
};
void PrintTo(const JunctionCase& c, std::ostream* os) {
    *os << c.name;
}

class Junction : public ::testing::TestWithParam<JunctionCase> {};

// Bike mode's first level: up the street along x = 0, right at the crossing at z = 120 into the
// street along x. The rider holds 40 km/h, steers full right at the turn-in point until the bike
// faces within 10° of east, then steers by the heading alone.
TEST_P(Junction, IsTakenAtFortyKmhBySteeringAloneWithTheTyresGripping) {
    const JunctionCase& c = GetParam();
    engine::Log::setConsole(false);
    ShippedGame game(patrol::kBikeMode, 1);
    auto& input = game.world.service<engine::ScriptedInput>();
    game.world.runFor(kIntro);
    engine::GameObject& bike = game.at("Vehicles/Bike1");
    auto* car = bike.getComponent<engine::carphysics::CarController>();
    ASSERT_NE(car, nullptr);
    constexpr float kCrossing = 120.0f;
    constexpr float kKerb = 10.0f;      // half the street's width
    constexpr float kHalfWidth = 0.9f;  // of the bike's body
    bool turning = false;
    bool straightening = false;
    float slowest = 1e9f;
    float sliding = 0.0f;  // the fastest sideways slip of a tyre, m/s
    float farthestNorth = -1e9f;
    for (int f = 0; f < 40 * kFramesPerSecond && bike.transform().position().x < 60.0f; ++f) {
        const engine::Vector3 p = bike.transform().position();
        float yaw = bike.transform().eulerAngles().y;
        if (yaw > 180.0f) yaw -= 360.0f;
        cruise(input, *car, 40.0f);
        if (!turning && p.z >= kCrossing - c.turnIn) {
            turning = true;
            EXPECT_NEAR(car->speed(), 40.0f, 2.0f) << "the approach";
        }
        if (turning) {
            straightening = straightening || yaw >= 80.0f;
            input.setAxis("Horizontal",
                          straightening ? std::clamp((90.0f - yaw) / 15.0f, -1.0f, 1.0f) : 1.0f);
            slowest = std::min(slowest, car->speed());
            if (p.x > kKerb) farthestNorth = std::max(farthestNorth, p.z);
            for (auto* w : bike.getComponentsInChildren<engine::WheelCollider>()) {
                engine::WheelHit hit;
                if (w->getGroundHit(hit)) sliding = std::max(sliding, std::fabs(hit.sidewaysSlip));
            }
        }
        game.world.runFrames(1);
    }
    engine::Log::setConsole(true);
    const engine::Vector3 end = bike.transform().position();
    ASSERT_TRUE(turning);
    EXPECT_GE(end.x, 60.0f) << "round the corner and along the street; stopped at " << end.x << ", " << end.z;
    EXPECT_LT(farthestNorth, kCrossing + kKerb - kHalfWidth) << "clear of the far kerb";
    EXPECT_GT(slowest, 36.0f) << "no speed scrubbed off by sliding";
    EXPECT_LT(sliding, 1.5f) << "the tyres grip";
    EXPECT_NEAR(bike.transform().eulerAngles().y, 90.0f, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Handling, Junction,
                         ::testing::Values(JunctionCase{"TurningInFourteenMetresBefore", 14.0f},
                                           JunctionCase{"TurningInAtTheCrossing", 10.0f},
                                           JunctionCase{"TurningInLate", 6.0f}),
                         testing_support::caseName<JunctionCase>);

}  // namespace
