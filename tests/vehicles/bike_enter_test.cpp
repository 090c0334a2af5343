// The proximity trigger on the on-foot character: street cars entering and leaving its volume in
// the physics world, and the car it stores being the one the take-city-car button then takes.
#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.hpp"
#include "support/game/vehicle_rig.hpp"
#include "vehicles/bike_enter.hpp"

namespace {

using game_fixture::expectNear;
using testing_support::caseName;
using Options = game_fixture::VehicleRigOptions;
using Rig = game_fixture::VehicleRig;

using patrol::kFreeMode;
// Well outside the 2 m trigger sphere around the character, which stands near the spawn point.
const engine::Vector3 kFarAway{80.0f, 0.0f, 80.0f};

/// The free-mode scene with the trigger on the character.
struct TriggerRig : Rig {
    patrol::BikeEnter* trigger = nullptr;

    // The trigger is added after the base scene is built, so two frames run to let it start before
    // any car moves.
    TriggerRig() : Rig(Options{kFreeMode}) {
        auto& volume = character->addComponent<engine::SphereCollider>();
        volume.setRadius(2.0f);
        volume.setTrigger(true);
        trigger = &character->addComponent<patrol::BikeEnter>();
        trigger->BikeEnterBtn = takeCarBtn;
        world.runFrames(2);
    }

    /// A street car: a kinematic body whose shell collider, a child, carries `tag`.
    engine::GameObject& streetCar(const std::string& tag, bool drivable, int id = -1) {
        engine::GameObject& car = make("StreetCar");
        // Placed far off before it gets a collider, so the car never starts inside the volume and
        // entering is always a real move.
        car.transform().setPosition(kFarAway);
        body(car, true);
        if (drivable) car.addComponent<engine::carphysics::CarController>();
        // A negative id adds no CarID at all; 0 is a valid id, the first copy.
        if (id >= 0) car.addComponent<engine::traffic::CarID>().id = id;
        engine::GameObject& shell = make("Shell", &car);
        // The tag sits on the child with the collider, not on the car, so the trigger has to get
        // from the touched collider to the body's transform above it.
        shell.setTag(tag);
        shell.addComponent<engine::BoxCollider>().setSize({2.0f, 1.0f, 4.0f});
        world.runFrames(2);
        return car;
    }
    // Sets the position outright, then runs three frames so that physics can notice the overlap or
    // its end before the test looks.
    void moveTo(engine::GameObject& car, const engine::Vector3& at) {
        car.transform().setPosition(at);
        world.runFrames(3);
    }
};

// drivable says whether the car carries a controller, and counts whether the trigger is expected
// to store it.
struct TagCase {
    std::string name;
    std::string tag;
    bool drivable;
    bool counts;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure
// messages.
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.name;
}

class ProximityTrigger : public ::testing::TestWithParam<TagCase> {};

TEST_P(ProximityTrigger, StoresTheStreetCarWhileThePlayerStandsAtIt) {
    const TagCase& c = GetParam();
    TriggerRig r;
    engine::GameObject& car = r.streetCar(c.tag, c.drivable);
    ASSERT_FALSE(r.lm->currentItsCar);
    ASSERT_FALSE(r.takeCarBtn->activeSelf());

    // One metre to the side is well within the 2 m sphere, so the shell overlaps it.
    r.moveTo(car, r.character->transform().position() + engine::Vector3{1.0f, 0.0f, 0.0f});
    if (c.counts) {
        EXPECT_EQ(r.lm->currentItsCar.get(), &car.transform()) << "the transform holding the rigid body";
        EXPECT_EQ(r.lm->isRccCar, c.drivable);
        EXPECT_TRUE(r.takeCarBtn->activeSelf());
    } else {
        EXPECT_FALSE(r.lm->currentItsCar);
        EXPECT_FALSE(r.lm->isRccCar);
        EXPECT_FALSE(r.takeCarBtn->activeSelf());
        // Something else is stored already; leaving must not touch it either.
        r.lm->currentItsCar = &r.trafficCar->transform();
        // The opposite of what leaving resets the flag to, so a wrong reset by the ignored car
        // would show below.
        r.lm->isRccCar = true;
        r.takeCarBtn->setActive(true);
    }

    r.moveTo(car, kFarAway);
    if (c.counts) {
        EXPECT_FALSE(r.lm->currentItsCar);
        EXPECT_FALSE(r.lm->isRccCar);
        EXPECT_FALSE(r.takeCarBtn->activeSelf());
    } else {
        EXPECT_EQ(r.lm->currentItsCar.get(), &r.trafficCar->transform());
        EXPECT_TRUE(r.lm->isRccCar);
        EXPECT_TRUE(r.takeCarBtn->activeSelf());
    }
}

// The tag alone decides whether a car counts; a controller only sets isRccCar. The last row shows
// this: a drivable car without the tag is ignored.
INSTANTIATE_TEST_SUITE_P(Tags, ProximityTrigger,
                         ::testing::Values(TagCase{"TrafficCar", "ItsCar", false, true},
                                           TagCase{"DrivableCar", "ItsCar", true, true},
                                           TagCase{"OtherTag", "Enemy", false, false},
                                           TagCase{"Untagged", "Untagged", true, false}),
                         caseName<TagCase>);

TEST(ProximityTrigger, TheCarItStoresIsTheOneTheTakeCarButtonTakes) {
    TriggerRig r;
    // Id 0 ties this car to copies[0], the copy checked below.
    engine::GameObject& car = r.streetCar("ItsCar", false, 0);
    const engine::Vector3 at = r.character->transform().position() + engine::Vector3{0.0f, 0.0f, 1.5f};
    r.moveTo(car, at);
    ASSERT_TRUE(r.takeCarBtn->activeSelf());

    // Calls the switcher directly instead of pressing the button, then gives the change a second
    // to finish.
    r.switcher->inRccCar();
    r.world.runFor(1.0f);
    EXPECT_EQ(r.switcher->currentRccVehical.get(), r.copies[0]);
    EXPECT_TRUE(r.copies[0]->activeSelf());
    // The street car is hidden and its copy takes over, expected 1 m above the spot where the car
    // stood.
    EXPECT_FALSE(car.activeSelf());
    expectNear(r.copies[0]->transform().position(), at + engine::Vector3{0, 1, 0});
    EXPECT_TRUE(r.leaveCarBtn->activeSelf());
    EXPECT_FALSE(r.takeCarBtn->activeSelf());
}

}  // namespace
