/*
 * Drives cars over flat ground and checks their motion: settling, throttle, brakes, steering,
 * coasting, top speed, the steering limit, waypoint routes, brake zones and the follow camera.
 * Each test builds its own World, sets fields or axes, lets simulated time pass and then reads
 * position and speed. An axis value holds until it is set again, so one call followed by a long
 * run is a held pedal. Speeds are in km/h, distances in metres, and heading zero is +Z.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "car_test_scene.hpp"
#include "platform/packages/carphysics/brake_zone.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_camera.hpp"
#include "support/case_name.hpp"

using namespace engine;
using namespace engine::carphysics;
using car_test::car;
using car_test::flatGround;

namespace {

// The box is centred on `pos` and `size` is its full extent: a centre of z = 60 with a depth of 40
// covers z = 40 to 80. It has to be a trigger, or the car would crash into it instead of driving
// in.
GameObject& brakeZone(World& w, Vector3 pos, Vector3 size, float target) {
    auto& z = w.createObject("BrakeZone");
    z.transform().setPosition(pos);
    auto& c = z.addComponent<BoxCollider>();
    c.setSize(size);
    c.setTrigger(true);
    z.addComponent<BrakeZone>().targetSpeed = target;
    return z;
}

// The driver goes on the car's own object, next to the controller it steers. `loop` is left alone
// here, so a test that needs the route to end has to set it.
CarAIController& aiOn(CarController& c, std::vector<Vector3> route, float speed) {
    auto& ai = c.gameObject().addComponent<CarAIController>();
    ai.waypoints = std::move(route);
    ai.targetSpeed = speed;
    return ai;
}

}  // namespace

TEST(CarController, SettlesOnItsWheelsAndStaysPutWithoutInput) {
    World w;
    flatGround(w);
    auto& c = car(w, "Car", {0, 0.5f, 0});
    w.runFor(2.0f);
    for (auto* wheel : c.gameObject().getComponentsInChildren<WheelCollider>())
        EXPECT_TRUE(wheel->isGrounded());
    EXPECT_GT(c.transform().position().y, 0.0f) << "held up by the suspension, not the body";
    EXPECT_LT(std::fabs(c.speed()), 0.5f);
    EXPECT_NEAR(c.transform().position().z, 0.0f, 0.1f);
}

// The two lower bounds agree: reaching 30 km/h (8.3 m/s) evenly over 4 s covers about 16.7 m.
TEST(CarController, MovesForwardUnderThrottleAndStopsUnderBrake) {
    World w;
    flatGround(w);
    auto& c = car(w, "Car", {0, 0.5f, 0});
    w.runFor(1.0f);
    c.setAxes(0.0f, 1.0f);
    w.runFor(4.0f);
    EXPECT_GT(c.speed(), 30.0f);
    EXPECT_GT(c.transform().position().z, 15.0f);
    EXPECT_NEAR(c.transform().position().x, 0.0f, 0.5f) << "straight ahead";
    EXPECT_LT(Vector3::angle(c.transform().up(), Vector3::up()), 5.0f) << "upright";

    // The throttle goes to zero first, so the brakes don't work against the engine. From 30 km/h,
    // stopping within these 4 s takes a mean deceleration of about 2 m/s².
    c.setAxes(0.0f, 0.0f);
    c.brakeInput = 1.0f;
    c.handbrakeInput = 1.0f;
    w.runFor(4.0f);
    EXPECT_LT(std::fabs(c.speed()), 1.0f);
}

// The cars start 20 m apart so that neither gets in the other's way. Positive steering turns from
// +Z towards +X, and speed is signed: it goes negative in reverse.
TEST(CarController, SteeringRightTurnsTheCarRightAndReverseGoesBack) {
    World w;
    flatGround(w);
    auto& c = car(w, "Car", {0, 0.5f, 0});
    auto& back = car(w, "Back", {20, 0.5f, 0});
    w.runFor(1.0f);
    c.setAxes(1.0f, 0.6f);
    back.setAxes(0.0f, -1.0f);
    w.runFor(3.0f);
    EXPECT_GT(c.transform().position().x, 2.0f);
    EXPECT_GT(c.transform().eulerAngles().y, 20.0f);
    EXPECT_LT(back.speed(), -5.0f);
    EXPECT_LT(back.transform().position().z, -3.0f);
}

TEST(CarController, IgnoresInputWhileItCannotBeControlledOrIsSwitchedOff) {
    World w;
    flatGround(w);
    auto& held = car(w, "Held", {0, 0.5f, 0});
    auto& off = car(w, "Off", {10, 0.5f, 0});
    w.runFor(1.0f);
    held.canControl = false;
    held.setAxes(0.0f, 1.0f);
    off.setAxes(0.0f, 1.0f);
    // Switched off only after the throttle was set, so input already stored must have no effect
    // either.
    off.setEnabled(false);
    w.runFor(2.0f);
    EXPECT_LT(std::fabs(held.transform().position().z), 0.2f);
    EXPECT_LT(std::fabs(off.transform().position().z), 0.2f);
}

struct TopSpeedCase {
    const char* name;
    float maxSpeed;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const TopSpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class Coasting : public ::testing::TestWithParam<TopSpeedCase> {};

// Rolling resistance and engine braking slow a car whose throttle is released; they never stop
// it reaching its top speed under full throttle.
TEST_P(Coasting, AReleasedThrottleSlowsTheCarToAStopAndFullThrottleStillReachesTheTopSpeed) {
    const TopSpeedCase& c = GetParam();
    World w;
    flatGround(w);
    auto& coaster = car(w, "Coaster", {0, 0.5f, 0});
    auto& racer = car(w, "Racer", {20, 0.5f, 0});
    coaster.maxSpeed = c.maxSpeed;
    racer.maxSpeed = c.maxSpeed;
    w.runFor(1.0f);
    coaster.setAxes(0.0f, 1.0f);
    // The coaster is released at 55 km/h, well below the lowest top speed of 90. A case with a top
    // speed under 55 would never leave the loop below.
    racer.setAxes(0.0f, 1.0f);
    while (coaster.speed() < 55.0f) w.runFrames(1);
    coaster.setAxes(0.0f, 0.0f);
    w.runFor(3.0f);
    // From 55 km/h the bounds allow a loss of 10 to 30 km/h in 3 s, which is a deceleration of
    // roughly 0.9 to 2.8 m/s².
    const float afterThree = coaster.speed();
    EXPECT_LT(afterThree, 45.0f) << "slowing";
    EXPECT_GT(afterThree, 25.0f) << "gently, as an engine brakes";
    w.runFor(7.0f);
    EXPECT_LT(coaster.speed(), 5.0f) << "ten seconds after the release";
    EXPECT_GT(coaster.speed(), -0.5f) << "never pushed backwards";
    EXPECT_NEAR(coaster.transform().position().x, 0.0f, 0.5f) << "straight on";

    // The peak is sampled frame by frame because the final speed alone would hide an overshoot
    // that had already died down.
    float fastest = racer.speed();
    for (int f = 0; f < 6 * 60; ++f) {  // 16 s of full throttle in all, well inside the ground
        w.runFrames(1);
        fastest = std::max(fastest, racer.speed());
    }
    EXPECT_NEAR(fastest, c.maxSpeed, 2.0f) << "the top speed under full throttle";
    EXPECT_NEAR(racer.speed(), c.maxSpeed, 2.0f) << "held there";
}

INSTANTIATE_TEST_SUITE_P(CarController, Coasting,
                         ::testing::Values(TopSpeedCase{"Bike140", 140.0f}, TopSpeedCase{"Car120", 120.0f},
                                           TopSpeedCase{"Boat90", 90.0f}),
                         testing_support::caseName<TopSpeedCase>);

TEST(CarController, TheFrontWheelsTurnLessTheFasterTheCarGoes) {
    World w;
    flatGround(w);
    auto& c = car(w, "Car", {0, 0.5f, 0});
    w.runFrames(2);
    EXPECT_FLOAT_EQ(c.steerLimit(0.0f), c.maxSteerAngle);
    EXPECT_FLOAT_EQ(c.steerLimit(10.0f), c.maxSteerAngle) << "walking pace: full lock";
    // 40 km/h: a bend of v²/a metres, on a wheelbase of 2.8 m.
    const float v = 40.0f / 3.6f;
    // The bend's radius is v²/a, and the tangent of the wheel angle is wheelbase over radius. With
    // a = 8.5 m/s² at 40 km/h (11.1 m/s) the radius is 14.5 m and the angle about 10.9 degrees.
    // The last factor turns radians into degrees.
    const float expected = std::atan(2.8f * c.maxCorneringAcceleration / (v * v)) * 57.2957795f;
    EXPECT_NEAR(c.steerLimit(40.0f), expected, 0.01f);
    EXPECT_NEAR(c.steerLimit(-40.0f), expected, 0.01f) << "reversing as going forward";
    EXPECT_LT(c.steerLimit(120.0f), c.steerLimit(60.0f));
    // Zero switches the limit off; it does not mean a car that can't steer.
    c.maxCorneringAcceleration = 0.0f;
    EXPECT_FLOAT_EQ(c.steerLimit(120.0f), c.maxSteerAngle) << "no limit";

    // Full lock at speed turns the front wheels only as far as the limit.
    c.maxCorneringAcceleration = 8.5f;
    c.setAxes(0.0f, 1.0f);
    while (c.speed() < 40.0f) w.runFrames(1);
    c.setAxes(1.0f, 0.0f);
    // One frame is enough for the wheels to reach the limit, and it keeps the speed close to the
    // one the limit is compared at.
    w.runFrames(1);
    for (auto* wheel : c.gameObject().getComponentsInChildren<WheelCollider>()) {
        // Front wheels are told by their place in the car's own space, where forward is +Z; the
        // rear ones are skipped.
        if (c.transform().inverseTransformPoint(wheel->transform().position()).z > 0.0f) {
            EXPECT_NEAR(wheel->steerAngle, c.steerLimit(c.speed()), 0.5f);
            EXPECT_LT(wheel->steerAngle, 15.0f);
        }
    }
}

TEST(CarAIController, FollowsItsRouteThroughEveryWaypointAndStopsAtTheEnd) {
    World w;
    flatGround(w);
    auto& c = car(w, "Bus", {0, 0.5f, 0});
    const std::vector<Vector3> route{{0, 0, 40}, {40, 0, 60}, {80, 0, 40}, {80, 0, 0}};
    auto& ai = aiOn(c, route, 40.0f);
    ai.loop = false;
    // One entry per waypoint, starting far above any real distance. The loop indexes it by
    // `route.size()`, so a longer route needs a longer array.
    float nearest[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    // The route is about 169 m long, some 15 s at 40 km/h, so the cap of 40 s leaves room for slow
    // corners and still ends the loop if the car gets stuck.
    for (int i = 0; i < 60 * 40 && !ai.finished(); ++i) {
        w.runFrames(1);
        const Vector3 p = c.transform().position();
        for (size_t k = 0; k < route.size(); ++k) {
            // Height is dropped: the waypoints lie on the ground, while the car's origin rides
            // above it.
            nearest[k] = std::min(nearest[k], Vector3{p.x - route[k].x, 0, p.z - route[k].z}.magnitude());
        }
    }
    ASSERT_TRUE(ai.finished());
    for (float d : nearest) EXPECT_LT(d, ai.reachDistance + 0.01f);
    EXPECT_LT(c.speed(), 45.0f) << "held near its target speed";
    w.runFor(5.0f);
    EXPECT_LT(std::fabs(c.speed()), 1.0f) << "stopped at the end of a route without loop";
}

TEST(CarAIController, StopsInsideAnActiveBrakeZoneAndDrivesOnWhenItIsSwitchedOff) {
    World w;
    flatGround(w);
    auto& c = car(w, "Bus", {0, 0.5f, 0});
    // The only waypoint is far beyond the zone, so a stop can't come from the end of the route.
    aiOn(c, {{0, 0, 1000}}, 40.0f);
    auto& zone = brakeZone(w, {0, 1, 60}, {10, 4, 40}, 0.0f);
    w.runFor(12.0f);
    const float z = c.transform().position().z;
    EXPECT_GT(z, 40.0f);
    EXPECT_LT(z, 80.0f) << "stopped inside the zone";
    EXPECT_LT(std::fabs(c.speed()), 1.0f);

    // The car is still inside the box, so it must be let go without ever driving out of it.
    zone.setActive(false);
    w.runFor(4.0f);
    EXPECT_GT(c.transform().position().z, z + 10.0f) << "released when the zone is switched off";

    // Switched on again with a speed, it slows the car still inside to that speed.
    auto& big = brakeZone(w, {0, 1, 300}, {10, 4, 600}, 0.0f);
    w.runFor(6.0f);
    EXPECT_LT(std::fabs(c.speed()), 1.0f);
    // Switching off and on makes the zone take hold of the car again with its new speed. The car
    // is at rest here, so it climbs to 20 km/h; the driver's own 40 would fall outside the
    // tolerance.
    big.getComponent<BrakeZone>()->targetSpeed = 20.0f;
    big.setActive(false);
    big.setActive(true);
    w.runFor(6.0f);
    EXPECT_NEAR(c.speed(), 20.0f, 4.0f);
}

TEST(CarAIController, AnInactiveBrakeZoneDoesNotSlowTheCar) {
    World w;
    flatGround(w);
    auto& c = car(w, "Bus", {0, 0.5f, 0});
    aiOn(c, {{0, 0, 1000}}, 40.0f);
    brakeZone(w, {0, 1, 60}, {10, 4, 40}, 0.0f).setActive(false);
    w.runFor(12.0f);
    // The zone would end at z = 80, so passing 90 means the car drove right through it.
    EXPECT_GT(c.transform().position().z, 90.0f);
}

TEST(CarCamera, FollowsItsCarFromBehind) {
    World w;
    flatGround(w);
    // Turned by 90 degrees, the car faces +X, so a camera that merely trailed along the world's z
    // axis would fail.
    auto& c = car(w, "Car", {0, 0.5f, 0}, 90.0f);
    auto& camObj = w.createObject("Camera");
    auto& cam = camObj.addComponent<CarCamera>();
    cam.setTarget(c.transform());
    w.runFrames(2);
    const Vector3 behind = c.transform().position() - c.transform().forward() * cam.distance;
    EXPECT_NEAR(camObj.transform().position().x, behind.x, 0.2f);
    EXPECT_NEAR(camObj.transform().position().z, behind.z, 0.2f);
    EXPECT_GT(Vector3::dot(camObj.transform().forward(), c.transform().forward()), 0.9f);
    cam.playerCar = nullptr;
    camObj.transform().setPosition({0, 100, 0});
    w.runFrames(1);
    EXPECT_EQ(camObj.transform().position().y, 100.0f) << "no car: stays where it is";
}
