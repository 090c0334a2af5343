// Getting into and out of the mode's own vehicle: the timing of each faded sequence, what it
// switches, where it puts the vehicle and the player, and the mode-specific turns (free mode's
// take-city-car button, the boat left in the water, the dog's scale, the helicopter hand-off).
#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.hpp"
#include "support/game/vehicle_rig.hpp"

namespace {

using game_fixture::expectNear;
using game_fixture::expectSameAngles;
using testing_support::caseName;
using Options = game_fixture::VehicleRigOptions;
using Rig = game_fixture::VehicleRig;

// A little over two frames of 1/60 s: the moments below are told apart by far more.
constexpr double kFrames = 0.04;

// --- Getting in -----------------------------------------------------------------------------------

struct InCase {
    // Names the case through PrintTo and caseName, so a failure reads as a mode and not as a bare
    // number.
    std::string name;
    int mode;
    // True when the press must leave the take-city-car button showing. It is checked twice, at the
    // press and again at the switch, because either step could hide the button.
    bool keepsTakeCarButton;
};
void PrintTo(const InCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the same getting-in sequence once for each mode, since the timing and the final state are
// expected to be alike and only the take-car button differs.
class GettingIn : public ::testing::TestWithParam<InCase> {};

TEST_P(GettingIn, SwitchesPointFourSecondsAfterThePressAndBringsTheVehicleToThePlayer) {
    const InCase& c = GetParam();
    Rig r(Options{c.mode});
    // The switcher is read only after a frame has run; the asserts below need its camera, controls
    // and current vehicle to be set by then.
    r.world.runFrames(1);
    engine::GameObject* cam = r.switcher->VehicalCamera.get();
    engine::GameObject* controls = r.switcher->VehicalControlls.get();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(controls, nullptr);
    ASSERT_EQ(r.switcher->currentVehical.get(), r.vehicle);
    // Put in the opposite state first, so that the false expected after the press can only come
    // from GetIn. Showing all the buttons serves the same end: one that was hidden already would
    // prove nothing.
    r.lm->IsEqipedMode = true;
    r.showAllButtons();

    r.switcher->GetIn();
    EXPECT_FALSE(r.lm->IsEqipedMode) << "changes at the press, before the fade";
    EXPECT_FALSE(r.exitBtn->activeSelf());
    EXPECT_FALSE(r.enterBtn->activeSelf());
    EXPECT_FALSE(r.leaveCarBtn->activeSelf());
    EXPECT_EQ(r.takeCarBtn->activeSelf(), c.keepsTakeCarButton);
    EXPECT_FALSE(cam->activeSelf());

    // Counts from this call, which comes right after the press with no frame run in between, so
    // the result is the delay from the press itself. With the tolerance, anything from 0.36 to
    // 0.44 s passes.
    const double switchedAt = r.secondsUntil([&] { return cam->activeSelf(); });
    EXPECT_NEAR(switchedAt, 0.4, kFrames);
    EXPECT_FLOAT_EQ(r.fade(), 1.0f) << "the switch happens behind the cover";
    EXPECT_EQ(r.cameraTarget(cam), &r.vehicle->transform());
    EXPECT_FALSE(r.fpsControls->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(r.vehicle->activeSelf());
    // The vehicle comes to the player's spawn point, one unit higher, and takes the player's
    // heading; the player is not moved to the vehicle.
    expectNear(r.vehicle->transform().position(), Rig::kSpawn + engine::Vector3{0, 1, 0});
    expectSameAngles(r.vehicle->transform().eulerAngles(), Rig::kSpawnAngles);
    EXPECT_EQ(r.mapTarget(), &r.vehicle->transform());
    // The rig has to be a child of the vehicle as well as hidden: the parent link is what carries
    // the rider along during the drive, and getting out starts from the place it was carried to.
    EXPECT_EQ(r.playerRig->transform().parent(), &r.vehicle->transform());
    EXPECT_FALSE(r.playerRig->activeSelf());
    EXPECT_TRUE(r.exitBtn->activeSelf());
    EXPECT_FALSE(r.enterBtn->activeSelf());
    EXPECT_EQ(r.takeCarBtn->activeSelf(), c.keepsTakeCarButton);

    // Runs 0.34 s, the 0.3 s fade plus the tolerance, which ends about 0.74 s after the press.
    r.world.runFor(0.3f + static_cast<float>(kFrames));
    EXPECT_FLOAT_EQ(r.fade(), 0.0f) << "faded back 0.3 s after the switch";
    // The vehicle stays where it was brought; the rider goes with it.
    expectNear(r.vehicle->transform().position(), Rig::kSpawn + engine::Vector3{0, 1, 0});
    EXPECT_EQ(r.playerRig->transform().parent(), &r.vehicle->transform());
}

// Only free mode expects the take-city-car button to survive the press; the other five rows expect
// it hidden with the rest.
INSTANTIATE_TEST_SUITE_P(EveryMode, GettingIn,
                         ::testing::Values(InCase{"Bike", 1, false}, InCase{"Boat", 2, false},
                                           InCase{"Dog", 3, false}, InCase{"FreeMode", 4, true},
                                           InCase{"Jeep", 5, false}, InCase{"Heli", 6, false}),
                         caseName<InCase>);

// The second option builds the camera object without its CarCamera component, which the assert
// confirms. Getting in must then skip the aiming of the camera but still finish the whole switch,
// without logging an error.
TEST(GettingIn, ACameraRigWithoutTheCarCameraIsStillSwitchedOn) {
    Rig r(Options{1, false});
    r.world.runFrames(1);
    engine::GameObject* cam = r.switcher->VehicalCamera.get();
    ASSERT_NE(cam, nullptr);
    ASSERT_EQ(cam->getComponent<engine::carphysics::CarCamera>(), nullptr);
    // Drops whatever the set-up logged, so that the check at the end judges the ride alone. The
    // message there calls front() only when that check fails, which is when the list has an entry.
    r.log.clear();

    r.ride();
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_TRUE(r.exitBtn->activeSelf());
    EXPECT_EQ(r.playerRig->transform().parent(), &r.vehicle->transform());
    EXPECT_TRUE(r.log.errors().empty()) << r.log.errors().front();
}

// A second ride must use the player's present place and heading, not the spawn point or the spot
// where the vehicle was hidden.
TEST(GettingIn, AfterGettingOutBringsTheHiddenVehicleBackToWhereThePlayerWalked) {
    Rig r(Options{1});
    r.world.runFrames(1);
    r.ride();
    r.switcher->GetOut();
    // Two seconds is well past the 0.7 s that getting out takes, so the vehicle is hidden and the
    // enter button is back before the walk begins.
    r.world.runFor(2.0f);
    ASSERT_FALSE(r.vehicle->activeSelf());
    ASSERT_TRUE(r.enterBtn->activeSelf());
    // Far from the spawn point and with another heading, so a stale position would show. The
    // vehicle is expected one unit above it, at (-7, 1, 33).
    const engine::Vector3 walkedTo{-7.0f, 0.0f, 33.0f};
    r.character->transform().setPosition(walkedTo);
    r.character->transform().setEulerAngles({0.0f, 300.0f, 0.0f});

    r.switcher->GetIn();
    r.world.runFor(1.0f);
    EXPECT_TRUE(r.vehicle->activeSelf());
    expectNear(r.vehicle->transform().position(), walkedTo + engine::Vector3{0, 1, 0});
    expectSameAngles(r.vehicle->transform().eulerAngles(), {0.0f, 300.0f, 0.0f});
    EXPECT_EQ(r.mapTarget(), &r.vehicle->transform());
    EXPECT_TRUE(r.exitBtn->activeSelf());
    EXPECT_FALSE(r.enterBtn->activeSelf());
    EXPECT_FALSE(r.fpsControls->activeSelf());
}

// Getting out makes the boat's body kinematic, and a kinematic body does not answer to forces.
// Getting in has to undo that, or the second ride would never move.
TEST(GettingIn, TheBoatLeftStillInTheWaterCanBeDrivenAgain) {
    Rig r(Options{2});
    r.world.runFrames(1);
    r.ride();
    r.switcher->GetOut();
    r.world.runFor(2.0f);
    auto* body = r.vehicle->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->isKinematic()) << "getting out holds the boat still";
    r.switcher->GetIn();
    r.world.runFor(1.0f);
    EXPECT_FALSE(body->isKinematic());
}

// --- Getting out ----------------------------------------------------------------------------------

struct OutCase {
    std::string name;
    int mode;
    // Both times are measured from the press, so the second includes the first: 0.4 and 0.7 mean
    // that the controls follow the switch by 0.3 s.
    double switchAt;    // seconds from the press to the rig coming back
    double controlsAt;  // ... to the on-foot controls and the enter button
    bool coveredAtSwitch;
    bool vehicleStays;  // the boat is left in the water, the dog waits by the officer
    bool takesVehicleAngles;
    bool putAtDog;
    // A 2 here means that the mode leaves the character's scale alone; a 1 means that it is reset.
    float scale;  // the character's scale afterwards; it was 2 while riding
};
void PrintTo(const OutCase& c, std::ostream* os) {
    *os << c.name;
}

// One row per mode; the flags in the row say which of the special turns apply, so the test body
// stays the same for all six.
class GettingOut : public ::testing::TestWithParam<OutCase> {};

// Checks three moments: the press, the switch, when the rig returns but the officer cannot act
// yet, and the settling, when the controls, the character and the enter button come back together.
TEST_P(GettingOut, BringsThePlayerBackOnFootWithTheModesOwnTurns) {
    const OutCase& c = GetParam();
    Rig r(Options{c.mode});
    r.world.runFrames(1);
    r.ride();
    engine::GameObject* cam = r.switcher->VehicalCamera.get();
    engine::GameObject* controls = r.switcher->VehicalControlls.get();
    ASSERT_TRUE(cam->activeSelf());
    ASSERT_EQ(r.playerRig->transform().parent(), &r.vehicle->transform());

    // Drive somewhere; the rider sits facing elsewhere, at another scale, and is hidden.
    const engine::Vector3 parked{20.0f, 2.0f, -5.0f};
    // The two headings differ on purpose, 120 for the vehicle and 250 for the rider, so the angles
    // found afterwards tell which of them was used.
    const engine::Vector3 vehicleAngles{0.0f, 120.0f, 0.0f};
    const engine::Vector3 riderAngles{0.0f, 250.0f, 0.0f};
    r.vehicle->transform().setPosition(parked);
    r.vehicle->transform().setEulerAngles(vehicleAngles);
    r.character->transform().setEulerAngles(riderAngles);
    r.character->transform().setLocalScale({2.0f, 2.0f, 2.0f});
    r.character->setActive(false);
    // Read only after the vehicle has been moved and turned: the rig is its child, so both changes
    // carry the rider's world position with them.
    const engine::Vector3 riderAt = r.character->transform().position();
    r.showAllButtons();

    r.switcher->GetOut();
    EXPECT_TRUE(r.lm->IsEqipedMode) << "changes at the press, before the fade";
    for (engine::GameObject* b : {r.enterBtn, r.exitBtn, r.takeCarBtn, r.leaveCarBtn})
        EXPECT_FALSE(b->activeSelf()) << b->name();
    EXPECT_EQ(r.heliCutScene->activeSelf(), c.mode == patrol::kHeliMode);

    const double switchedAt = r.secondsUntil([&] { return r.playerRig->activeSelf(); });
    EXPECT_NEAR(switchedAt, c.switchAt, kFrames);
    // The helicopter is the exception: its fade is over about 1.7 s after the press, long before
    // the rig returns at 4.2 s, so that switch happens in plain view.
    EXPECT_FLOAT_EQ(r.fade(), c.coveredAtSwitch ? 1.0f : 0.0f);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_EQ(r.mapTarget(), &r.character->transform());
    EXPECT_EQ(r.playerRig->transform().parent(), nullptr);
    expectNear(r.character->transform().position(), riderAt + engine::Vector3{0, 4, 0});
    expectSameAngles(r.character->transform().eulerAngles(),
                     c.takesVehicleAngles ? vehicleAngles : riderAngles);
    // Between the switch and the settling the player is placed but not yet playable. Controls or
    // an enter button at this point would allow a new press in the middle of the sequence.
    EXPECT_FALSE(r.fpsControls->activeSelf());
    EXPECT_FALSE(r.character->activeSelf());
    EXPECT_FALSE(r.enterBtn->activeSelf());

    // Starts counting at the switch, so the two spans are added before the comparison: 0.4 + 0.3
    // gives 0.7, and for the helicopter 4.2 + 0.3 gives 4.5.
    const double settledAfter = r.secondsUntil([&] { return r.fpsControls->activeSelf(); });
    EXPECT_NEAR(switchedAt + settledAfter, c.controlsAt, kFrames);
    EXPECT_TRUE(r.character->activeSelf());
    EXPECT_TRUE(r.enterBtn->activeSelf());
    EXPECT_FALSE(r.takeCarBtn->activeSelf());
    EXPECT_EQ(r.vehicle->activeSelf(), c.vehicleStays);
    expectNear(r.vehicle->transform().position(), parked);
    EXPECT_EQ(r.vehicle->getComponent<engine::Rigidbody>()->isKinematic(), c.mode == patrol::kBoatMode)
        << "only the boat is held still";
    expectNear(r.character->transform().localScale(), engine::Vector3::one() * c.scale);
    if (c.putAtDog) {
        // At the dog's side, a step to its right, not inside it.
        const engine::Vector3 right = r.vehicle->transform().right();
        expectNear(r.character->transform().position(),
                   parked + right * patrol::ChangePlayerMode::kBesideTheDog);
        // The rig must not keep the factor of five that dog mode gives it, or the officer would
        // appear five times too large even with his own scale at one.
        expectNear(r.playerRig->transform().localScale(), engine::Vector3::one());
    } else {
        // The lift of four units is applied once, at the switch; settling must not add to it or
        // move the player again.
        expectNear(r.character->transform().position(), riderAt + engine::Vector3{0, 4, 0});
    }
}

// The first four columns of numbers and the cover flag differ only for the helicopter, whose
// hand-off delays the switch by 3.8 s. The boat alone keeps the rider's heading, and the dog alone
// moves and rescales him.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, GettingOut,
    ::testing::Values(OutCase{"Bike", 1, 0.4, 0.7, true, false, true, false, 2.0f},
                      OutCase{"BoatStaysInTheWater", 2, 0.4, 0.7, true, true, false, false, 2.0f},
                      OutCase{"DogWaitsByThePlayer", 3, 0.4, 0.7, true, true, true, true, 1.0f},
                      OutCase{"FreeMode", 4, 0.4, 0.7, true, false, true, false, 2.0f},
                      OutCase{"Jeep", 5, 0.4, 0.7, true, false, true, false, 2.0f},
                      OutCase{"HeliAfterTheHandOff", 6, 4.2, 4.5, false, false, true, false, 2.0f}),
    caseName<OutCase>);

// Two rounds show that nothing builds up or is lost from one exit to the next, and that the boat
// is released again in between.
TEST(GettingOut, OfTheBoatTwiceKeepsTheOfficersOwnSizeAndHoldsTheBoatBeforeHeWakes) {
    Rig r(Options{2});
    r.world.runFrames(1);
    // Neither 1 nor the 2 used above, so a reset to a fixed size would be noticed.
    r.character->transform().setLocalScale({1.5f, 1.5f, 1.5f});  // the character's own size
    auto* body = r.vehicle->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    for (int exit = 1; exit <= 2; ++exit) {
        r.ride();
        ASSERT_FALSE(body->isKinematic()) << "exit " << exit << ": the boat sails again";
        r.switcher->GetOut();
        // Used only to stop at the moment of the switch; the time itself is not needed. The hold
        // has to be in place by now, as the character becomes active only 0.3 s later.
        r.secondsUntil([&] { return r.playerRig->activeSelf(); });
        EXPECT_TRUE(body->isKinematic()) << "exit " << exit << ": held before the officer lands on it";
        r.world.runFor(2.5f);
        ASSERT_TRUE(r.fpsControls->activeSelf()) << "exit " << exit;
        expectNear(r.character->transform().localScale(), engine::Vector3{1.5f, 1.5f, 1.5f});
        EXPECT_TRUE(r.vehicle->activeSelf()) << "exit " << exit << ": the boat stays in sight";
    }
}

// The fade and the switch are separate here: cover at about 0.2 s, clear 1.5 s after that, and the
// rig back only at 4.2 s.
TEST(GettingOut, OfTheHelicopterFadesOnceAroundTheStartOfTheHandOffCutScene) {
    Rig r(Options{6});
    r.world.runFrames(1);
    r.ride();
    r.switcher->GetOut();
    EXPECT_TRUE(r.heliCutScene->activeSelf());

    const double coveredAt = r.secondsUntil([&] { return r.fade() >= 1.0f; });
    EXPECT_NEAR(coveredAt, 0.2, kFrames);
    const double clearAfter = r.secondsUntil([&] { return r.fade() <= 0.0f; });
    EXPECT_NEAR(clearAfter, 1.5, kFrames);
    EXPECT_FALSE(r.playerRig->activeSelf()) << "the cut-scene still runs";
    // Brings the time since the press to about 4.7 s, past the settling at 4.5 s. The screen must
    // still be clear, which shows that no second fade was started for the switch.
    r.world.runFor(3.0f);
    EXPECT_TRUE(r.playerRig->activeSelf());
    EXPECT_FLOAT_EQ(r.fade(), 0.0f);
    EXPECT_TRUE(r.heliCutScene->activeSelf()) << "left to whoever ends the cut-scene";
}

// --- Dog mode's rig scale --------------------------------------------------------------------------

struct ScaleCase {
    std::string name;
    int mode;
    // The rig's uniform scale once the first second has passed; 1 stands for a mode that leaves it
    // unchanged.
    float scale;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstFrameRoutine : public ::testing::TestWithParam<ScaleCase> {};

// Brackets the moment from both sides: still unscaled at 0.95 s, scaled at 1.05 s. The other modes
// run through the same two checks, so a change in any listed mode would fail.
TEST_P(FirstFrameRoutine, ScalesTheRigByFiveAfterOneSecondOnlyInDogMode) {
    const ScaleCase& c = GetParam();
    Rig r(Options{c.mode});
    r.world.runFor(0.95f);
    expectNear(r.playerRig->transform().localScale(), engine::Vector3::one());
    r.world.runFor(0.1f);
    expectNear(r.playerRig->transform().localScale(), engine::Vector3::one() * c.scale);
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstFrameRoutine,
                         ::testing::Values(ScaleCase{"Dog", 3, 5.0f}, ScaleCase{"Bike", 1, 1.0f},
                                           ScaleCase{"Boat", 2, 1.0f}, ScaleCase{"FreeMode", 4, 1.0f}),
                         caseName<ScaleCase>);

}  // namespace
