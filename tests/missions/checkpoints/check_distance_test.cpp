// The chase trigger: what it measures, from how far it fires, and what its completion does in
// a vehicle, on foot before a gang, in an escort level, in heli mode and in a pure chase.
#include <gtest/gtest.h>

#include <string>

#include "missions/check_distance.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/fader/screen_fader.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/ui/canvas_group.hpp"
#include "support/game/checkpoint_rig.hpp"

using Options = game_fixture::CheckpointRigOptions;
using Rig = game_fixture::CheckpointRig;
using engine::GameObject;
using engine::Vector3;
using patrol::CheckDistance;

namespace {

/// A chased car: a chase trigger on a car with a controller, an AI driver and a body, inside
/// the first mission step, with an arrow, a marker, placeholders and a gang of `gang` members.
struct Chase {
    // These plain pointers are filled by `build` and do not own anything; the world does. A pure
    // chase destroys some of these objects, so a test that looks at them afterwards must hold an
    // `engine::Ref` instead.
    CheckDistance* trigger = nullptr;
    GameObject* car = nullptr;
    GameObject* arrow = nullptr;
    GameObject* point = nullptr;
    GameObject* placeholders = nullptr;
    GameObject* gang = nullptr;
    GameObject* sibling = nullptr;

    // Meant to be called from the rig's `configure` callback, which is why each test declares its
    // Chase before its Rig. With a `gangSize` of 0 both `gang` and the trigger's `Gangsters` stay
    // unset.
    void build(Rig& r, int gangSize = 2) {
        car = &r.world.createObject("ChasedCar", &r.step(0));
        // The target stands at the origin, so the z passed to `place` is also the distance to it.
        car->transform().setPosition({0, 0, 0});
        auto& body = car->addComponent<engine::Rigidbody>();
        // Without this the car would fall while frames run, and the distances the tests rely on
        // would drift.
        body.useGravity = false;
        car->addComponent<engine::carphysics::CarController>();
        car->addComponent<engine::carphysics::CarAIController>();
        car->addComponent<engine::MinimapItem>();
        trigger = &car->addComponent<CheckDistance>();
        arrow = &r.world.createObject("Arrow", car);
        point = &r.world.createObject("Point");
        placeholders = &r.world.createObject("Placeholders");
        trigger->Arrow = arrow;
        trigger->Point = point;
        trigger->placeHolderObjects = placeholders;
        // Another object of the same step, outside the car. It shows whether a completion clears
        // the rest of the step or leaves it alone.
        sibling = &r.world.createObject("Roadblock", &r.step(0));
        if (gangSize > 0) {
            gang = &r.world.createObject("Gang");
            // The members are switched off one by one as well as through their parent, so
            // releasing the gang has to activate both levels.
            for (int i = 0; i < gangSize; ++i)
                r.world.createObject("Gangster" + std::to_string(i), gang).setActive(false);
            gang->setActive(false);
            trigger->Gangsters = gang;
        }
    }
    // True only when the parent and each of its direct children are active themselves; a parent
    // switched on over inactive members does not count. Needs a gang, so it must not be called
    // after `build(r, 0)`.
    bool gangOut() const {
        if (!gang->activeSelf()) return false;
        for (engine::Transform* m : gang->transform().children())
            if (!m->gameObject().activeSelf()) return false;
        return true;
    }
};

// Puts an object on the z axis through the chased car, `z` units away from it. Any earlier x and y
// are reset to 0.
void place(GameObject& o, float z) {
    o.transform().setPosition({0, 0, z});
}

}  // namespace

// `dis` is the trigger's range, `distance` is where the vehicle is put, and `fires` is the
// expected outcome.
struct RangeCase {
    const char* name;
    float dis;
    float distance;
    bool fires;
};

class ChaseRange : public ::testing::TestWithParam<RangeCase> {};

// The comparison is strict: with a range of 20, a vehicle at 19.9 fires the trigger and one at
// exactly 20 does not.
TEST_P(ChaseRange, FiresOnlyStrictlyWithinDis) {
    const RangeCase c = GetParam();
    Chase chase;
    Rig rig({.configure = [&](Rig& r) {
        chase.build(r);
        // Set after `build`, which creates the trigger, and still inside `configure`, before the
        // rig is used.
        chase.trigger->Dis = c.dis;
    }});
    rig.ride();
    place(*rig.bike, c.distance);
    rig.world.runFrames(2);
    EXPECT_EQ(chase.trigger->isOut(), c.fires);
    // The destination point is put away when the trigger fires and must stay visible as long as it
    // has not.
    EXPECT_EQ(chase.point->activeSelf(), !c.fires);
}

INSTANTIATE_TEST_SUITE_P(Chase, ChaseRange,
                         ::testing::Values(RangeCase{"JustInside", 20.0f, 19.9f, true},
                                           RangeCase{"AtTheDistance", 20.0f, 20.0f, false},
                                           RangeCase{"FarAway", 20.0f, 80.0f, false},
                                           RangeCase{"ShortRange", 5.0f, 4.5f, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// `build` leaves these fields alone, so their values can only come from the trigger's own start in
// the rig.
TEST(Chase, TheFirstFrameTakesThePlayerAndTheVehicleFromTheLevelController) {
    Chase chase;
    Rig rig({.configure = [&](Rig& r) { chase.build(r); }});
    EXPECT_EQ(chase.trigger->Player.get(), &rig.player->transform());
    EXPECT_EQ(chase.trigger->PlayerBike.get(), &rig.bike->transform());
    EXPECT_FALSE(chase.trigger->isBusLevel);
}

TEST(Chase, InTheVehicleItCompletesOnceTakesThePlayerOutAndReleasesTheGang) {
    Chase chase;
    Rig rig({.configure = [&](Rig& r) { chase.build(r, 3); }});
    rig.ride();
    // Frames run before the bike is moved close, so that the trigger has settled and fires in the
    // single frame after the move. That makes `firedAt` a usable start for the timing below.
    rig.world.runFrames(2);
    place(*rig.bike, 10.0f);
    rig.world.runFrames(1);
    const double firedAt = rig.world.clock().time;
    ASSERT_TRUE(chase.trigger->isOut());
    EXPECT_EQ(rig.exitPresses, 0) << "the routine waits 0.1 s first";
    EXPECT_FALSE(chase.gang->activeSelf());

    // 0.2 s is past the 0.1 s wait, so the whole completion can be checked at once: player out,
    // gang released, markers gone and target stopped.
    rig.world.runFor(0.2f);
    EXPECT_EQ(rig.exitPresses, 1);
    EXPECT_NEAR(rig.exitPressedAt - firedAt, 0.1, 0.02);
    EXPECT_TRUE(chase.gangOut()) << "the gang and every member come out";
    EXPECT_FALSE(chase.arrow->activeSelf());
    EXPECT_FALSE(chase.placeholders->activeSelf());
    EXPECT_FALSE(chase.car->getComponent<engine::carphysics::CarController>()->enabled());
    EXPECT_FALSE(chase.car->getComponent<engine::carphysics::CarAIController>()->enabled());
    EXPECT_TRUE(chase.car->getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(chase.car->getComponent<engine::MinimapItem>()->isRemoved());
    EXPECT_TRUE(chase.sibling->activeSelf()) << "only a pure chase clears the scene";

    // Staying in range, and the gang members going down again, change nothing.
    for (engine::Transform* m : chase.gang->transform().children()) m->gameObject().setActive(false);
    rig.world.runFor(2.0f);
    EXPECT_EQ(rig.exitPresses, 1);
    EXPECT_FALSE(chase.gang->transform().child(0).gameObject().activeSelf());
}

// `delay` is the time in seconds from the trigger firing to the press of the exit button in the
// given mode and level.
struct LateExitCase {
    const char* name;
    int mode;
    int level;
    float delay;
};

class ChaseExit : public ::testing::TestWithParam<LateExitCase> {};

TEST_P(ChaseExit, TheExitButtonIsPressedAfterTheModesDelay) {
    const LateExitCase c = GetParam();
    Chase chase;
    Rig rig({.mode = c.mode, .level = c.level, .configure = [&](Rig& r) { chase.build(r); }});
    rig.ride();
    rig.world.runFrames(2);
    place(*rig.bike, 10.0f);
    rig.world.runFrames(1);
    const double firedAt = rig.world.clock().time;
    // Stops 0.05 s short of the delay, and the next run ends 0.05 s beyond it. For 1.1 s that
    // means no press by 1.05 s and one press by 1.15 s.
    rig.world.runFor(c.delay - 0.05f);
    EXPECT_EQ(rig.exitPresses, 0);
    rig.world.runFor(0.1f);
    EXPECT_EQ(rig.exitPresses, 1);
    EXPECT_NEAR(rig.exitPressedAt - firedAt, c.delay, 0.02);
}

// The long delay needs both the mode and the level: level 4 in mode 1 and level 3 in mode 2 keep
// the short 0.1 s, while level 4 in modes 2 and 3 waits 1.1 s.
INSTANTIATE_TEST_SUITE_P(Chase, ChaseExit,
                         ::testing::Values(LateExitCase{"BikeModeLevel4", 1, 4, 0.1f},
                                           LateExitCase{"BoatModeLevel4", 2, 4, 1.1f},
                                           LateExitCase{"DogModeLevel4", 3, 4, 1.1f},
                                           LateExitCase{"BoatModeLevel3", 2, 3, 0.1f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Chase, AnExitButtonHiddenMeanwhileIsNotPressed) {
    Chase chase;
    // This mode and level have the 1.1 s delay, which leaves time to hide the button at 0.5 s,
    // before the press is due.
    Rig rig({.mode = 2, .level = 4, .configure = [&](Rig& r) { chase.build(r); }});
    rig.ride();
    rig.world.runFrames(2);
    place(*rig.bike, 10.0f);
    rig.world.runFor(0.5f);
    rig.exitBtn->setActive(false);  // the player got out by themselves
    rig.world.runFor(1.0f);
    EXPECT_EQ(rig.exitPresses, 0);
    // Skipping the press must not stop the rest of the completion, so the gang still comes out.
    EXPECT_TRUE(chase.gangOut());
}

TEST(Chase, CompletedWhileTheInstructionPanelShowsItStillTakesThePlayerOut) {
    Chase chase;
    engine::CanvasGroup* hud = nullptr;
    Rig rig({.configure = [&](Rig& r) {
        chase.build(r);
        // The exit button sits in a HUD canvas that the instruction panel closes to taps.
        GameObject& canvas = r.world.createObject("HUD");
        hud = &canvas.addComponent<engine::CanvasGroup>();
        // Registering the group with the level manager is what lets the instruction panel close it
        // to taps; the exit button is then moved under it.
        r.lm->Canvas.emplace_back(hud);
        r.exitBtn->transform().setParent(&canvas.transform());
    }});
    rig.ride();
    rig.world.runFrames(2);
    ASSERT_FALSE(hud->interactable) << "the step's pages are showing";
    // Checks the precondition: an ordinary click is refused and counts no press. The single press
    // found below can therefore come only from the completion, which has to get past the closed
    // HUD.
    ASSERT_FALSE(rig.exitBtn->getComponent<engine::Button>()->click()) << "a tap is refused now";
    place(*rig.bike, 10.0f);
    rig.world.runFor(0.3f);
    EXPECT_EQ(rig.exitPresses, 1);
    EXPECT_TRUE(chase.gangOut());
}

TEST(Chase, OnFootTheOnFootPlayerIsMeasuredAndTheVehicleIsNot) {
    // The same positions are used in both rounds, with the player at 5 in range and the vehicle at
    // 100 out of it. Only walking or riding differs, so the result shows which of the two is
    // measured.
    for (const bool onFoot : {true, false}) {
        Chase chase;
        Rig rig({.configure = [&](Rig& r) { chase.build(r); }});
        // The player stands close; the vehicle is parked far away.
        place(*rig.player, 5.0f);
        place(*rig.bike, 100.0f);
        if (onFoot) {
            rig.walk();
        } else {
            rig.ride();
        }
        rig.world.runFrames(2);
        EXPECT_EQ(chase.trigger->isOut(), onFoot)
            << (onFoot ? "on foot" : "riding: the hidden player does not count");
    }
}

TEST(Chase, OnFootBeforeAGangTheCompletionHappensBehindAShortBlackScreen) {
    Chase chase;
    Rig rig({.configure = [&](Rig& r) { chase.build(r); }});
    rig.walk();
    place(*rig.player, 5.0f);
    auto& fader = engine::ScreenFader::instance();
    rig.world.runFrames(2);
    ASSERT_TRUE(chase.trigger->isOut());
    EXPECT_TRUE(fader.isBusy());

    // In a vehicle the gang is already out at this point. On foot it must still be hidden while
    // the screen is fully black, or the player would see it appear.
    rig.world.runFor(0.2f);
    EXPECT_NEAR(fader.alpha(), 1.0f, 0.01f);
    EXPECT_FALSE(chase.gang->activeSelf()) << "the gang comes out under the cover";
    rig.world.runFor(0.15f);
    EXPECT_TRUE(chase.gangOut());
    EXPECT_LT(fader.alpha(), 1.0f) << "fading back once the routine is over";
    // By now the fade back has ended as well; a fader left busy or partly dark would show here.
    rig.world.runFor(0.3f);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.0f);
    EXPECT_FALSE(fader.isBusy());
    EXPECT_EQ(rig.exitPresses, 0) << "on foot there is nothing to get out of";
}

TEST(Chase, OnFootWithoutAGangThereIsNoFade) {
    Chase chase;
    Rig rig({.configure = [&](Rig& r) { chase.build(r, 0); }});
    rig.walk();
    place(*rig.player, 5.0f);
    rig.world.runFrames(2);
    ASSERT_TRUE(chase.trigger->isOut());
    EXPECT_FALSE(engine::ScreenFader::instance().isBusy());
    // The arrow going away shows that the completion did run, only without the fade.
    rig.world.runFor(0.2f);
    EXPECT_FALSE(chase.arrow->activeSelf());
}

// In every mode, the helicopter's too: flying ahead to the destination does not end an escort.
TEST(Chase, AnEscortLevelMeasuresTheBusAndStopsIt) {
    for (const int mode : {1, 6}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Chase chase;
        GameObject* bus = nullptr;
        Rig rig({.mode = mode, .configure = [&](Rig& r) {
                     chase.build(r);
                     bus = &r.world.createObject("Bus");
                     auto& body = bus->addComponent<engine::Rigidbody>();
                     body.useGravity = false;
                     bus->addComponent<engine::carphysics::CarController>();
                     bus->addComponent<engine::carphysics::CarAIController>();
                     place(*bus, 100.0f);
                     // The escort is declared on the level's script, not on the trigger; the
                     // checks below show that the trigger takes over both the flag and the bus.
                     r.script->isBusLevel = true;
                     r.script->bus = &bus->transform();
                 }});
        EXPECT_TRUE(chase.trigger->isBusLevel);
        EXPECT_EQ(chase.trigger->bus.get(), &bus->transform());
        rig.ride();
        // The bike is 1 unit from the target while the bus is still 100 away. If the player were
        // measured, the trigger would fire here.
        place(*rig.bike, 1.0f);
        rig.world.runFrames(2);
        EXPECT_FALSE(chase.trigger->isOut()) << "the player alone does not end an escort";

        place(*bus, 15.0f);
        rig.world.runFor(0.3f);
        EXPECT_TRUE(chase.trigger->isOut());
        EXPECT_FALSE(bus->getComponent<engine::carphysics::CarController>()->enabled());
        EXPECT_FALSE(bus->getComponent<engine::carphysics::CarAIController>()->enabled());
        EXPECT_TRUE(bus->getComponent<engine::Rigidbody>()->isKinematic());
        // In an ordinary chase the target's controller is switched off, so this one staying on
        // shows that the stop went to the bus instead.
        EXPECT_TRUE(chase.car->getComponent<engine::carphysics::CarController>()->enabled())
            << "the bus stops, not the target";
    }
}

// Most escort levels are pure chases to the depot: the bus arriving there is a delivery, with
// no arrest banner, and the step ends at once.
TEST(Chase, ThePureEscortsArrivalIsADeliveryNotAnArrest) {
    Chase chase;
    GameObject* bus = nullptr;
    Rig rig({.configure = [&](Rig& r) {
        chase.build(r, 0);
        bus = &r.world.createObject("Bus");
        auto& body = bus->addComponent<engine::Rigidbody>();
        body.useGravity = false;
        bus->addComponent<engine::carphysics::CarController>();
        bus->addComponent<engine::carphysics::CarAIController>();
        place(*bus, 100.0f);
        r.script->isBusLevel = true;
        r.script->isOnlyChase = true;
        r.script->bus = &bus->transform();
        // The bike gets a body so that the test can see below that it was not frozen, as an arrest
        // would do.
        Rig::makeBody(*r.bike);
    }});
    rig.ride();
    rig.world.runFrames(2);
    place(*bus, 15.0f);
    bool bannerSeen = false;
    // The banner is looked at after each frame, because one shown briefly and hidden again would
    // be missed by a single check at the end.
    for (int f = 0; f < 60; ++f) {
        rig.world.runFrames(1);
        bannerSeen = bannerSeen || rig.banner->activeSelf();
    }
    EXPECT_TRUE(chase.trigger->isOut());
    EXPECT_FALSE(bannerSeen) << "nobody is busted at a delivery";
    // The step has moved on within these 60 frames; after an arrest it waits about 3 s for the
    // same change.
    EXPECT_EQ(rig.script->currentMission, 1) << "the step ends at once";
    EXPECT_TRUE(bus->getComponent<engine::Rigidbody>()->isKinematic()) << "the bus stays where it stopped";
    EXPECT_FALSE(rig.bike->getComponent<engine::Rigidbody>()->isKinematic()) << "the player keeps riding";
    EXPECT_EQ(rig.exitPresses, 0);
}

TEST(Chase, InHeliModeTheHelicopterCountsFromFiftyUnitsFurther) {
    // The limit in this mode is 20 + 50 = 70 and is strict like the ordinary one, so 69 fires and
    // 70 does not.
    for (const float distance : {69.0f, 70.0f}) {
        Chase chase;
        Rig rig({.mode = 6, .configure = [&](Rig& r) { chase.build(r); }});
        rig.ride();
        place(*rig.bike, distance);
        rig.world.runFor(0.3f);
        const bool fires = distance < 70.0f;
        EXPECT_EQ(chase.trigger->isOut(), fires) << distance;
        EXPECT_EQ(rig.heliCutScene->activeSelf(), !fires) << "the hand-off cut-scene goes before getting out";
        // At 70 nothing at all may happen: the cut-scene object stays active and the exit button
        // is not pressed.
        EXPECT_EQ(rig.exitPresses, fires ? 1 : 0);
    }
}

TEST(Chase, APureChaseArrestsTheTargetThenEndsTheStepAndRemovesTheTrigger) {
    Chase chase;
    Rig rig({.configure = [&](Rig& r) {
        chase.build(r);
        r.script->isOnlyChase = true;
        Rig::makeBody(*r.bike);
    }});
    rig.ride();
    rig.world.runFrames(2);
    // Both objects are destroyed during this test. An `engine::Ref` turns false when its object
    // goes, whereas the plain pointers in `chase` would dangle.
    engine::Ref<GameObject> car(chase.car);
    engine::Ref<GameObject> sibling(chase.sibling);
    place(*rig.bike, 10.0f);
    rig.world.runFrames(1);
    const double firedAt = rig.world.clock().time;
    rig.world.runFor(0.2f);

    EXPECT_EQ(rig.exitPresses, 0) << "a pure chase keeps the player in the vehicle";
    // The sibling is destroyed at once, but the car carries the trigger and has to last until the
    // step has ended.
    EXPECT_FALSE(sibling) << "the rest of the chase goes";
    EXPECT_TRUE(car);
    EXPECT_TRUE(rig.banner->activeSelf());
    EXPECT_TRUE(rig.bike->getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(chase.gang->activeSelf()) << "no shoot-out after an arrest";
    EXPECT_EQ(rig.script->currentMission, 0);

    // NextMission runs 3 s after the completion routine.
    while (rig.world.clock().time - firedAt < 3.15) rig.world.runFrames(1);
    EXPECT_FALSE(rig.banner->activeSelf());
    // The freeze lasts only as long as the banner; without the release the player could not ride
    // on to the next step.
    EXPECT_FALSE(rig.bike->getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(rig.script->currentMission, 1) << "the step ends by itself";
    EXPECT_TRUE(rig.step(1).activeSelf());
    EXPECT_TRUE(car);

    // The removal is due at about 3.1 + 3 = 6.1 s. This run ends near 5.95 s with the car still
    // there, and the next one near 6.35 s with it gone.
    rig.world.runFor(2.8f);
    EXPECT_TRUE(car);
    rig.world.runFor(0.4f);
    EXPECT_FALSE(car) << "the trigger goes 3 s after the step ends";
    // The player has been in range the whole time, so a trigger that completed again would have
    // moved the mission on from 1.
    EXPECT_EQ(rig.script->currentMission, 1) << "and it ends the step once";
}
