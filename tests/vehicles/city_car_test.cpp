// Taking a car from the street traffic and leaving it: which car is driven, where it is put,
// where the player lands, and the cars that cannot be taken.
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

// The tolerance in seconds for each timed step, a little over two frames at 60 per second, and far
// smaller than the 0.3 s between the switch and the settling.
constexpr double kFrames = 0.04;
using patrol::kFreeMode;

// Dereferences the component directly, so it may be used only on cars that carry a Rigidbody.
engine::Rigidbody& bodyOf(engine::GameObject* o) {
    return *o->getComponent<engine::Rigidbody>();
}

// --- Taking a city car ---------------------------------------------------------------------------

struct TakeCase {
    std::string name;
    // Decides which object is driven: the street car itself when true, otherwise the hidden copy
    // that stands in for it.
    bool drivable;  // the street car carries the car controller
};
void PrintTo(const TakeCase& c, std::ostream* os) {
    *os << c.name;
}

class TakingACityCar : public ::testing::TestWithParam<TakeCase> {};

// Both rows share the timing and the final state. They differ in which object ends up under the
// player, whether the street car stays visible, and whether the driven car is raised.
TEST_P(TakingACityCar, DrivesTheStreetCarItselfOrItsCopyInItsPlace) {
    const TakeCase& c = GetParam();
    Rig r(Options{kFreeMode});
    r.world.runFrames(1);
    ASSERT_TRUE(r.lm->IsEqipedMode);
    engine::GameObject* street = c.drivable ? r.drivableCar : r.trafficCar;
    // The traffic car is paired with the second copy and not the first, so code that simply took
    // the first copy would fail here.
    engine::GameObject* driven = c.drivable ? r.drivableCar : r.copies[1];
    // Taken before the press, as the expected pose of the driven car comes from where the street
    // car stood at that time.
    const engine::Vector3 streetAt = street->transform().position();
    const engine::Vector3 streetAngles = street->transform().eulerAngles();
    r.standAt(*street);
    r.showAllButtons();

    r.switcher->inRccCar();
    EXPECT_FALSE(r.lm->IsEqipedMode) << "changes at the press, before the fade";
    // Unlike GetIn, which leaves the take-car button showing in free mode, this press hides all
    // four.
    for (engine::GameObject* b : {r.enterBtn, r.exitBtn, r.takeCarBtn, r.leaveCarBtn})
        EXPECT_FALSE(b->activeSelf()) << b->name() << ", even in free mode";
    EXPECT_FALSE(r.cityCam->activeSelf());

    const double switchedAt = r.secondsUntil([&] { return r.cityCam->activeSelf(); });
    EXPECT_NEAR(switchedAt, 0.4, kFrames);
    EXPECT_FLOAT_EQ(r.fade(), 1.0f);
    EXPECT_EQ(r.switcher->currentRccVehical.get(), driven);
    EXPECT_TRUE(driven->activeSelf());
    EXPECT_EQ(street->activeSelf(), c.drivable) << "a street car with a copy is hidden";
    // A copy is put one unit above the street car's place, while a car that is drivable itself is
    // not moved at all.
    expectNear(driven->transform().position(), c.drivable ? streetAt : streetAt + engine::Vector3{0, 1, 0});
    expectSameAngles(driven->transform().eulerAngles(), streetAngles);
    // The body has to be free to move, or the car would not respond to driving; leaving the car
    // makes it kinematic again.
    EXPECT_FALSE(bodyOf(driven).isKinematic());
    EXPECT_EQ(r.cameraTarget(r.cityCam), &driven->transform());
    EXPECT_EQ(r.mapTarget(), &driven->transform());
    EXPECT_FALSE(r.fpsControls->activeSelf());
    EXPECT_TRUE(r.carControls->activeSelf());
    EXPECT_EQ(r.playerRig->transform().parent(), &driven->transform());
    EXPECT_FALSE(r.playerRig->activeSelf());
    EXPECT_TRUE(r.leaveCarBtn->activeSelf());
    EXPECT_FALSE(r.copies[0]->activeSelf()) << "only the car's own copy is used";

    r.world.runFor(0.3f + static_cast<float>(kFrames));
    EXPECT_FLOAT_EQ(r.fade(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(StreetCars, TakingACityCar,
                         ::testing::Values(TakeCase{"WithADrivableCopy", false},
                                           TakeCase{"ThatIsDrivableItself", true}),
                         caseName<TakeCase>);

// --- Leaving it ----------------------------------------------------------------------------------

struct LeaveCase {
    std::string name;
    float heading;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

// The heading is the only thing that varies, because the exit point must not depend on it.
class LeavingACityCar : public ::testing::TestWithParam<LeaveCase> {};

// Takes the traffic car's copy, moves it elsewhere and leaves it, checking the press, the switch
// at 0.4 s and the settling at 0.7 s.
TEST_P(LeavingACityCar, PutsThePlayerFiveUnitsAlongWorldXRaisedFourAndParksTheCar) {
    const LeaveCase& c = GetParam();
    Rig r(Options{kFreeMode});
    r.world.runFrames(1);
    r.standAt(*r.trafficCar);
    r.switcher->inRccCar();
    // One second covers the whole 0.7 s of getting in, so the exit does not start in the middle of
    // a fade.
    r.world.runFor(1.0f);
    engine::GameObject* car = r.copies[1];
    ASSERT_TRUE(r.leaveCarBtn->activeSelf());

    const engine::Vector3 parked{12.0f, 1.5f, -8.0f};
    const engine::Vector3 angles{0.0f, c.heading, 0.0f};
    car->transform().setPosition(parked);
    car->transform().setEulerAngles(angles);
    r.showAllButtons();

    r.switcher->OutFromRcc();
    EXPECT_TRUE(r.lm->IsEqipedMode) << "changes at the press, before the fade";
    for (engine::GameObject* b : {r.enterBtn, r.exitBtn, r.takeCarBtn, r.leaveCarBtn})
        EXPECT_FALSE(b->activeSelf()) << b->name();

    const double switchedAt = r.secondsUntil([&] { return r.playerRig->activeSelf(); });
    EXPECT_NEAR(switchedAt, 0.4, kFrames);
    EXPECT_FLOAT_EQ(r.fade(), 1.0f);
    EXPECT_FALSE(r.carControls->activeSelf());
    EXPECT_FALSE(r.cityCam->activeSelf());
    EXPECT_EQ(r.mapTarget(), &r.character->transform());
    EXPECT_EQ(r.playerRig->transform().parent(), nullptr);
    // The offset follows the world's axes: from (12, 1.5, -8) the player lands at (17, 5.5, -8)
    // for every heading. An offset along the car's own right would agree only when the car faces
    // north.
    expectNear(r.character->transform().position(), parked + engine::Vector3{5, 4, 0});
    expectSameAngles(r.character->transform().eulerAngles(), angles);
    EXPECT_FALSE(r.fpsControls->activeSelf());
    EXPECT_FALSE(r.enterBtn->activeSelf());

    // Counted from the switch, so it is added to the first span before being compared with 0.7.
    const double settledAfter = r.secondsUntil([&] { return r.fpsControls->activeSelf(); });
    EXPECT_NEAR(switchedAt + settledAfter, 0.7, kFrames);
    EXPECT_TRUE(bodyOf(car).isKinematic()) << "parked where it was left";
    EXPECT_TRUE(car->activeSelf());
    expectNear(car->transform().position(), parked);
    EXPECT_TRUE(r.enterBtn->activeSelf());
    EXPECT_FALSE(r.takeCarBtn->activeSelf()) << "comes back with the proximity trigger";
    EXPECT_FALSE(r.leaveCarBtn->activeSelf());
}

// A heading of zero alone could not tell a world offset from one relative to the car; 90 and 217
// degrees can.
INSTANTIATE_TEST_SUITE_P(Headings, LeavingACityCar,
                         ::testing::Values(LeaveCase{"North", 0.0f}, LeaveCase{"East", 90.0f},
                                           LeaveCase{"SouthWest", 217.0f}),
                         caseName<LeaveCase>);

// --- Cars that cannot be taken -------------------------------------------------------------------

struct RefusedCase {
    std::string name;
    bool nextToACar;
    bool withCarId;
    // Used only when withCarId is true; the other rows leave it at zero.
    int id;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedCityCar : public ::testing::TestWithParam<RefusedCase> {};

// A refusal has to happen at the press, before any button, flag or fade is touched, and must log
// exactly one error.
TEST_P(RefusedCityCar, IsReportedAndChangesNothing) {
    const RefusedCase& c = GetParam();
    Rig r(Options{kFreeMode});
    r.world.runFrames(1);
    if (c.nextToACar) {
        engine::GameObject* car = r.trafficCar;
        if (c.withCarId) {
            car->getComponent<engine::traffic::CarID>()->id = c.id;
        } else {
            // A car with a body but no CarID, so the refusal comes from the missing component and
            // not from an empty street.
            car = &r.make("Van");
            r.body(*car, true);
        }
        r.standAt(*car);
    }
    // Everything is shown beforehand, so a button hidden by a refused press would be noticed.
    r.showAllButtons();
    r.log.clear();

    r.switcher->inRccCar();
    // Asserted rather than expected, since the next line reads the first entry and needs it to
    // exist.
    ASSERT_EQ(r.log.errors().size(), 1u);
    EXPECT_NE(r.log.errors().front().find("city car"), std::string::npos) << r.log.errors().front();
    EXPECT_TRUE(r.lm->IsEqipedMode);
    for (engine::GameObject* b : {r.enterBtn, r.exitBtn, r.takeCarBtn, r.leaveCarBtn})
        EXPECT_TRUE(b->activeSelf()) << b->name();

    // Longer than the 0.7 s of a full sequence, so a switch that was started in spite of the error
    // would have shown by now.
    r.world.runFor(1.0f);
    EXPECT_FLOAT_EQ(r.fade(), 0.0f);
    EXPECT_TRUE(r.playerRig->activeSelf());
    EXPECT_EQ(r.playerRig->transform().parent(), nullptr);
    EXPECT_TRUE(r.fpsControls->activeSelf());
    EXPECT_FALSE(r.cityCam->activeSelf());
    EXPECT_TRUE(r.trafficCar->activeSelf());
    EXPECT_FALSE(r.copies[0]->activeSelf());
    EXPECT_FALSE(r.copies[1]->activeSelf());
    EXPECT_FALSE(r.switcher->currentRccVehical);
}

// The two bad ids lie just outside the valid ones on either side: with copies 0 and 1, the ids
// tried are -1 and 2.
INSTANTIATE_TEST_SUITE_P(Cars, RefusedCityCar,
                         ::testing::Values(RefusedCase{"NoCarNextToThePlayer", false, false, 0},
                                           RefusedCase{"WithoutACarID", true, false, 0},
                                           RefusedCase{"WithANegativeId", true, true, -1},
                                           RefusedCase{"WithAnIdPastTheCopies", true, true, 2}),
                         caseName<RefusedCase>);

}  // namespace
