// The escort's leash: the bus is lost, and the level with it, when the escorting player stays
// too far from it for the leash time while it drives its escort step; and only then.
#include <gtest/gtest.h>

#include "missions/escort_watch.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "session/game_manager.hpp"
#include "support/case_name.hpp"
#include "support/game/checkpoint_rig.hpp"

using Rig = game_fixture::CheckpointRig;
using engine::GameObject;
using patrol::EscortWatch;

namespace {

// The pointers stay null until build runs inside the rig's configure callback, which captures this
// struct by reference. Each test therefore declares it before the rig.
struct Escort {
    GameObject* bus = nullptr;
    EscortWatch* watch = nullptr;

    void build(Rig& r) {
        bus = &r.world.createObject("Bus");
        auto& body = bus->addComponent<engine::Rigidbody>();
        // Without gravity the bus does not drop, so no fall adds to the distances, which are
        // measured from the origin.
        body.useGravity = false;
        bus->addComponent<engine::carphysics::CarController>();
        bus->addComponent<engine::carphysics::CarAIController>();
        bus->transform().setPosition({0, 0, 0});
        watch = &bus->addComponent<EscortWatch>();
        // The cases at 39 and 41 lie one unit either side of this length, so they pin down where
        // the leash ends.
        watch->leash = 40.0f;
        watch->leashTime = 5.0f;
        r.script->isBusLevel = true;
        r.script->bus = &bus->transform();
        // One objective is left open so that the level is not won yet; a won level can no longer
        // be lost.
        r.lm->Objectives = 1;
    }
    // True only if the driver and the car controller are both off and the body is kinematic. A bus
    // with just its driver switched off does not pass as stopped.
    bool stopped() const {
        return !bus->getComponent<engine::carphysics::CarAIController>()->enabled() &&
               !bus->getComponent<engine::carphysics::CarController>()->enabled() &&
               bus->getComponent<engine::Rigidbody>()->isKinematic();
    }
};

struct LeashCase {
    const char* name;
    float distance;   // of the escort from the bus
    bool driving;     // the bus's driver is on
    bool onFoot;      // measured from the on-foot player instead of the vehicle
    int currentStep;  // the script's current step; the bus is escorted in step 0
    bool lost;
};

class Leash : public ::testing::TestWithParam<LeashCase> {};

TEST_P(Leash, LosesTheBusOnlyWhenTheEscortStaysTooFarWhileItDrivesItsStep) {
    const LeashCase c = GetParam();
    Escort escort;
    Rig rig({.configure = [&](Rig& r) { escort.build(r); }});
    // The rig first puts the player on foot or in the vehicle, because that decides which of the
    // two objects the leash is measured from.
    c.onFoot ? rig.walk() : rig.ride();
    GameObject& measured = c.onFoot ? *rig.player : *rig.bike;
    (c.onFoot ? *rig.bike : *rig.player).transform().setPosition({0, 0, 500});  // the other one far off
    // The bus was placed at the origin, so the z coordinate alone is the distance: 41 is one unit
    // beyond the leash of 40.
    measured.transform().setPosition({0, 0, c.distance});
    escort.bus->getComponent<engine::carphysics::CarAIController>()->setEnabled(c.driving);
    rig.script->currentMission = c.currentStep;

    // The two runs straddle the leash time of 5 seconds: 4.8 is still short of it, and 4.8 + 0.4 =
    // 5.2 is past it.
    rig.world.runFor(4.8f);
    EXPECT_FALSE(escort.watch->isLost()) << "not before the leash time";
    rig.world.runFor(0.4f);
    EXPECT_EQ(escort.watch->isLost(), c.lost);
    // The watch's own flag is not enough: the loss must also reach the game manager, and must stay
    // away from it in the cases that lose nothing.
    EXPECT_EQ(patrol::GameManager::Instance().isLost(), c.lost);
    if (c.lost) {
        EXPECT_TRUE(escort.stopped()) << "the lost bus stops where it is";
    }
}

// Each case that loses nothing lacks a single condition: the distance, a running driver or the
// escort step. The last two stand at 200, far beyond the leash, so distance cannot be what spares
// them.
INSTANTIATE_TEST_SUITE_P(Escort, Leash,
                         ::testing::Values(LeashCase{"LeftBehindInTheVehicle", 41.0f, true, false, 0, true},
                                           LeashCase{"LeftBehindOnFoot", 60.0f, true, true, 0, true},
                                           LeashCase{"CloseEnough", 39.0f, true, false, 0, false},
                                           LeashCase{"BusNotDrivingYetOrArrived", 200.0f, false, false, 0,
                                                     false},
                                           LeashCase{"EscortStepOver", 200.0f, true, false, 1, false}),
                         testing_support::caseName<LeashCase>);

TEST(Escort, ComingBackWithinRangeStartsTheCountAgainAndStopsTheWarning) {
    Escort escort;
    GameObject* countdown = nullptr;
    Rig rig({.configure = [&](Rig& r) {
        escort.build(r);
        countdown = &r.world.createObject("CountDown");
        // The countdown starts inactive, so finding it active later shows that the watch switched
        // it on.
        countdown->setActive(false);
        r.lm->SFX_Elements.CoundDownSFX = countdown;
    }});
    rig.ride();
    rig.bike->transform().setPosition({0, 0, 80});
    rig.world.runFor(4.0f);
    EXPECT_GT(escort.watch->behindFor(), 3.5f);
    EXPECT_TRUE(countdown->activeSelf()) << "the countdown warns the escort";
    rig.bike->transform().setPosition({0, 0, 10});
    rig.world.runFor(0.5f);
    // The count drops right back to zero on return; it does not merely pause or run down slowly.
    EXPECT_EQ(escort.watch->behindFor(), 0.0f);
    EXPECT_FALSE(countdown->activeSelf());
    rig.bike->transform().setPosition({0, 0, 80});
    rig.world.runFor(4.0f);
    EXPECT_FALSE(escort.watch->isLost()) << "eight seconds away, but never five in a row";
    // The second absence now lasts 4.0 + 1.5 = 5.5 seconds without a break, which is over the
    // limit of 5.
    rig.world.runFor(1.5f);
    EXPECT_TRUE(escort.watch->isLost());
}

TEST(Escort, ALevelAlreadyWonIsNotLostAfterwards) {
    Escort escort;
    Rig rig({.configure = [&](Rig& r) { escort.build(r); }});
    rig.ride();
    rig.bike->transform().setPosition({0, 0, 300});
    // With no objectives left the level counts as won. Distance 300 for 6 seconds would otherwise
    // be enough to lose the bus.
    rig.lm->Objectives = 0;
    rig.world.runFor(6.0f);
    EXPECT_FALSE(escort.watch->isLost());
    EXPECT_FALSE(patrol::GameManager::Instance().isLost());
}

}  // namespace

namespace {

TEST(Escort, TheBusSetsOffWithTheFirstStepsPagesAndNotAgainAfterALaterOne) {
    Escort escort;
    Rig rig({.configure = [&](Rig& r) { escort.build(r); }});
    auto* driver = escort.bus->getComponent<engine::carphysics::CarAIController>();
    // The driver is switched off first, so that its state after OnBus shows what that call did.
    driver->setEnabled(false);
    rig.script->currentMission = 1;  // the escort is over, the bus stopped at the depot
    rig.script->OnBus();
    EXPECT_FALSE(driver->enabled());
    rig.script->currentMission = 0;
    rig.script->OnBus();
    EXPECT_TRUE(driver->enabled());
}

}  // namespace
