/*
 * Flies helicopter movement components in a simulated world: each test sets named input axes or
 * pad fields, steps the fixed physics, then reads back the craft's transform, rigidbody and lift.
 * The fixture builds one craft with two rotor children before each test, and a test overrides just
 * what it needs, such as gravity or turn speed. An axis keeps its value between calls of `fly`, so
 * a test that moves to a new phase sets it again first. The fixture's craft is also stepped in
 * tests that add a second one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "input/multiple_pads.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/pref_keys.hpp"
#include "support/scratch_dir.hpp"
#include "vehicles/heli_movement.hpp"
#include "vehicles/heli_movement_multiple_pads.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;
using patrol::HeliMovement;

class HeliTest : public ::testing::Test {
protected:
    HeliTest() {
        // Done before any object is created, so the preferences a craft reads and writes stay in
        // this test's own directory.
        world.service<engine::DataDirectory>().setPath(dir.path());
        auto& o = world.createObject("Heli");
        o.transform().setPosition({0, 20, 0});
        o.addComponent<engine::BoxCollider>().setSize({2, 2, 8});
        body = &o.addComponent<engine::Rigidbody>();
        // With a mass of 1, a force of n newtons accelerates the craft by n m/s², so forces
        // compare directly with gravity.
        body->setMass(1.0f);
        auto& rotor = world.createObject("Rotor", &o);
        auto& tail = world.createObject("TailRotor", &o);
        heli = &o.addComponent<HeliMovement>();
        heli->helix = &rotor.transform();
        heli->helix2 = &tail.transform();
        heli->limAngleX = 10.0f;
        heli->limitAngleZ = 10.0f;
    }
    /// Runs whole physics steps for about `seconds`; returns the fixed time that passed.
    double fly(float seconds) {
        // Measured rather than taken from `seconds`, because whole steps need not add up to
        // exactly the time asked for. Rate checks divide by this result.
        const double start = world.clock().fixedTime;
        world.runFor(seconds);
        return world.clock().fixedTime - start;
    }
    engine::Transform& t() { return heli->transform(); }

    // Declared before the world, so it is destroyed after it: members are torn down in reverse
    // order, and the world stores its data here.
    testing_support::ScratchDir dir;
    engine::World world;
    // Initialised through `world`, so it has to be declared after it.
    engine::ScriptedInput& input = world.service<engine::ScriptedInput>();
    engine::Rigidbody* body = nullptr;
    HeliMovement* heli = nullptr;
};

TEST_F(HeliTest, TheLiftSettingStopsAtTwoAndTheCraftSinksAndStopsAtForty) {
    input.setAxis("Vertical", -1.0f);
    fly(1.0f);
    EXPECT_EQ(heli->speed, HeliMovement::kMinLift);
    // Read once the lift is already at its minimum, so the next half second shows the sinking at
    // that lift alone.
    const float before = t().position().y;
    fly(0.5f);
    EXPECT_LT(t().position().y, before) << "two units of lift cannot hold up the craft";
    input.setAxis("Vertical", 1.0f);
    fly(10.0f);
    EXPECT_EQ(heli->speed, HeliMovement::kMaxLift);
}

// The rate is the lift times 10 degrees a second, times 4 at the minimum: a lift of 2 gives 80,
// while the higher lift of 5 gives only 50.
TEST_F(HeliTest, AtMinimumLiftTheMainRotorTurnsFourTimesFaster) {
    heli->speed = HeliMovement::kMinLift;
    input.setAxis("Vertical", -1.0f);
    world.runFrames(1);
    const float start = heli->rotorAngle();
    const double flown = fly(1.0f);
    EXPECT_NEAR((heli->rotorAngle() - start) / flown, 80.0, 1e-2);  // 2 x 10 x 4 degrees a second
    EXPECT_NEAR(heli->helix->localEulerAngles().y, std::fmod(heli->rotorAngle(), 360.0f), 1e-2f);
    // After about a second at 80 degrees a second. Past 90 the x Euler angle folds back (100 reads
    // as 80), so a longer flight would break this comparison.
    EXPECT_NEAR(heli->helix2->localEulerAngles().x, heli->rotorAngle(), 0.5f);  // still below 90

    input.setAxis("Vertical", 0.0f);
    fly(1.0f);  // the axis settles back to rest
    // Set after the axis has come to rest; what is left of the downward input would otherwise move
    // the lift away from 5.
    heli->speed = 5.0f;
    world.runFrames(1);
    const float again = heli->rotorAngle();
    const double later = fly(1.0f);
    EXPECT_NEAR((heli->rotorAngle() - again) / later, 50.0, 1e-2);
}

// Which of pitch and roll the craft levels, by what the sticks hold.
TEST_F(HeliTest, ReleasedAxesAreLevelledAndHeldOnesAreNot) {
    struct Case {
        const char* name;
        float pitchInput, rollInput;
        bool pitchLevels, rollLevels;
    };
    const Case cases[] = {
        {"pitch held, roll released", 1.0f, 0.0f, false, true},
        {"roll held, pitch released", 0.0f, 1.0f, true, false},
        {"both released", 0.0f, 0.0f, true, true},
        {"both held", 1.0f, 1.0f, false, false},
    };
    heli->rotSpeed = 0.0f;  // no torques: only the levelling turns the craft
    body->useGravity = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both angles are inside the 10 degree limits, so this tests levelling and not the
        // response to an exceeded limit.
        t().setRotation(Quaternion::euler(8.0f, 0.0f, 8.0f));
        // Removes any spin left by the previous case, which would turn the craft even with no
        // input.
        body->setAngularVelocity(Vector3::zero());
        const Quaternion start = t().rotation();
        input.setAxis("Mouse X", c.pitchInput);
        input.setAxis("Mouse Y", c.rollInput);
        fly(0.5f);
        const Quaternion now = t().rotation();
        if (c.pitchLevels) {
            // The x component is about the sine of half the pitch: 8 degrees gives 0.070, so 60
            // percent of it, 0.042, means the pitch has dropped below about 4.8 degrees.
            EXPECT_LT(std::fabs(now.x), std::fabs(start.x) * 0.6f);
        } else {
            // A tolerance of 0.002 in the component is roughly a quarter of a degree.
            EXPECT_NEAR(now.x, start.x, 2e-3f);
        }
        if (c.rollLevels) {
            EXPECT_LT(std::fabs(now.z), std::fabs(start.z) * 0.6f);
        } else {
            EXPECT_NEAR(now.z, start.z, 2e-3f);
        }
    }
}

TEST_F(HeliTest, BeyondThePitchLimitOnlyTheRestoringTorqueActs) {
    body->useGravity = false;
    t().setRotation(Quaternion::euler(15.0f, 0.0f, 0.0f));  // nose down past the 10 degree limit
    input.setAxis("Mouse X", -1.0f);                        // asking for more nose down
    fly(0.1f);
    // Projecting on the craft's own right axis gives the pitch rate. Positive is nose down, so a
    // negative rate raises the nose.
    const float pitchRate = Vector3::dot(body->angularVelocity(), t().right());
    EXPECT_LT(pitchRate, 0.0f) << "the craft must turn back towards level";
    EXPECT_LT(patrol::signedAngle(t().localEulerAngles().x), 15.0f);
}

TEST_F(HeliTest, TheCraftStaysBetweenTheGroundAndEightyMetres) {
    body->useGravity = false;
    // Starts above the ceiling and still climbing, so both the height and the upward velocity have
    // to be brought under control.
    t().setPosition({0, 95, 0});
    body->setVelocity({0, 10, 0});
    input.setAxis("Vertical", 1.0f);
    fly(3.0f);
    // Held at the ceiling by the band; the climb does not build up behind it.
    EXPECT_NEAR(t().position().y, HeliMovement::kMaxHeight, 0.02f);
    EXPECT_LT(body->velocity().y, 1.0f);
    input.setAxis("Vertical", -1.0f);
    body->useGravity = true;
    // Below the ground, with x and z away from zero, so a correction that reset the whole position
    // instead of the height would show.
    t().setPosition({3, -4, 2});
    fly(0.1f);
    EXPECT_GE(t().position().y, HeliMovement::kMinHeight);
    EXPECT_NEAR(t().position().x, 3.0f, 0.1f);
}

TEST_F(HeliTest, TiltIsKeptWithinItsBand) {
    body->useGravity = false;
    heli->rotSpeed = 0.0f;
    input.setAxis("Mouse X", 1.0f);
    input.setAxis("Mouse Y", 1.0f);  // both held: no levelling
    t().setRotation(Quaternion::euler(60.0f, 30.0f, -70.0f));
    fly(0.5f);  // each clamp is written back as a unit rotation, so the band is reached in a few steps
    // The limits apply to quaternion components, not degrees: a pure 30 degree tilt has a
    // component of 0.26.
    EXPECT_LE(std::fabs(t().rotation().x), HeliMovement::kTiltX + 1e-3f);
    EXPECT_LE(std::fabs(t().rotation().z), HeliMovement::kTiltZ + 1e-3f);
}

TEST_F(HeliTest, TheTutorialPanelShowsOnTheFirstFlightOnly) {
    auto& lmObject = world.createObject("LevelManager");
    lmObject.setActive(false);  // no level to start: only the panel matters here
    auto& panel = world.createObject("Tutorial");
    panel.setActive(false);
    auto& lm = lmObject.addComponent<patrol::LevelManager>();
    // Wired while the manager is inactive, so the panel is in place when the manager is activated.
    lm.t1 = &panel;
    lmObject.setActive(true);
    // The fixture's craft starts in this frame, after the panel is wired; it shows the panel and
    // records that in the preferences.
    world.runFrames(1);
    auto& prefs = world.service<engine::PreferenceStore>();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(prefs.getInt(patrol::pref::tutorial.name, 0), 1);

    // Hidden by hand, so the panel would be seen to reappear if the second craft ignored the
    // stored 1.
    panel.setActive(false);
    auto& second = world.createObject("Heli2");
    second.addComponent<engine::Rigidbody>();
    second.addComponent<HeliMovement>();
    world.runFrames(1);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(HeliTest, PadDrivenCraftKeepsItsLiftInZeroToFifteenAndTiltsItsRotor) {
    auto& o = world.createObject("PadHeli");
    o.addComponent<engine::BoxCollider>();
    o.addComponent<engine::Rigidbody>().useGravity = false;
    auto& rotor = world.createObject("Rotor", &o);
    auto& pads = world.createObject("Pads").addComponent<patrol::MultiplePads>();
    auto& padHeli = o.addComponent<patrol::HeliMovement_MultiplePads>();
    padHeli.pads = &pads;
    padHeli.helix = &rotor.transform();
    pads.Y_R = -1.0f;
    fly(1.5f);
    // Exact, because the lift must rest on the limit itself; the stick is held down long enough to
    // reach it.
    EXPECT_EQ(padHeli.speed, 0.0f);
    pads.Y_R = 1.0f;
    fly(4.0f);
    EXPECT_EQ(padHeli.speed, 15.0f);
    // `signedAngle` turns an Euler reading of 270 into -90, the rotor's tilt at full lift.
    EXPECT_NEAR(patrol::signedAngle(rotor.transform().localEulerAngles().x), -90.0f, 0.5f);
}

}  // namespace
