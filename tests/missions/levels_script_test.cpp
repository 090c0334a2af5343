// The mission script: the intro, kill and checkpoint objectives, step changes, the end of a story
// level and of a free-mode mission, the cut-scene hand-over and the active-script accessor.
#include <gtest/gtest.h>

#include "platform/packages/carphysics/brake_zone.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/game/level_rig.hpp"

namespace {

using game_fixture::LevelShape;
using Options = game_fixture::LevelRigOptions;
using Rig = game_fixture::LevelRig;
using patrol::LevelsScript;

// Replaces the shape of the chosen mode's first level and leaves the other levels at their
// defaults. The mode counts from 1 while the list counts from 0, so a mode below 1 would index
// outside it.
Options withLevel(const LevelShape& shape, int mode = 1) {
    Options o;
    o.mode = mode;
    o.modes[static_cast<size_t>(mode - 1)][0] = shape;
    return o;
}

TEST(MissionIntro, AOneStepLevelWithoutCutSceneClosesItsPagesAtFivePointZeroOneSeconds) {
    Rig r;
    LevelsScript& s = r.script(1, 1);
    EXPECT_EQ(LevelsScript::Instance(), &s);
    // The clock is read after the first frame, so the times below are measured from the script's
    // start and not from the rig's construction.
    r.world.runFrames(1);
    const double start = r.now();
    const double opened = r.runUntil([&] { return r.panelShown(); });
    EXPECT_NEAR(opened, 0.01, 0.02);
    EXPECT_EQ(s.currentMissionObjectives, 1);
    EXPECT_EQ(r.lm->Game_Elements.Instruction_Text->text, "M1L1 step 0 page 0");

    // The step's objects were active from the start; closing the pages does not switch them on.
    r.step(0).setActive(false);
    // The pages open at about 0.01 s and close at about 5.01 s without any input, which leaves
    // them up for five seconds.
    r.runUntil([&] { return !r.panelShown(); });
    EXPECT_NEAR(r.now() - start, 5.01, 0.02);
    EXPECT_TRUE(r.log.inOrder({"Start", "LeveleManager_HideInGameInstruction_Event_Called"}));
    EXPECT_FALSE(r.step(0).activeSelf());
    // The route line starts at the vehicle.
    ASSERT_TRUE(r.lm->pathLineDrawer->activeSelf());
    EXPECT_EQ(r.lm->pathLineDrawer->transform().position(), r.lm->CurrentBike->transform().position());
}

TEST(MissionObjectives, AStepOfFiveEnemiesEndsTheLevelTwoSecondsAfterTheFifthKill) {
    // The inner list holds one number per step, the count of its objectives, so this is a single
    // step with five.
    Rig r(withLevel(LevelShape{{5}}));
    LevelsScript& s = r.script(1, 1);
    r.runScaled(0.1);
    // Counting from the first report, kills are reported at 0, 0.5, 1.0, 1.5 and 2.0 s, and the
    // loop ends at 2.5 s.
    for (int k = 0; k < 5; ++k) {
        s.EnemyKilled();
        r.runScaled(0.5);
    }
    // Kills count 2 s after each report: 0.55 s after the fifth, the first two have counted.
    r.runScaled(0.05);
    // At 2.55 s the kills due at 2.0 and 2.5 s have been deducted, so 5 - 2 = 3 remain. The fifth
    // is due at 4.0 s, which is the 1.45 s awaited next.
    EXPECT_EQ(s.currentMissionObjectives, 3);
    EXPECT_GT(r.lm->Objectives, 0);
    const double after = r.runUntil([&] { return r.lm->Objectives == 0; });
    EXPECT_NEAR(after, 1.45, 0.05);  // the fifth kill, 2 s after its report
    EXPECT_TRUE(r.log.contains("LeveleManager_OnLevelCheck_Event_Called"));
    // The objective count reaches zero before the completion screen is up, so the test allows more
    // time before looking for the screen and the analytics event.
    r.world.runFor(4.0f);
    EXPECT_TRUE(r.shown(r.lm->Game_Elements.LevelComplete));
    EXPECT_TRUE(r.sent("Mode_1_Level_Completed_1"));
}

TEST(MissionObjectives, TwoKillsWithinTwoSecondsCountAsTwoEachTwoSecondsAfterItsReport) {
    // Three objectives are used so that two kills leave one over and the step does not end during
    // the measurement.
    Rig r(withLevel(LevelShape{{3}}));
    LevelsScript& s = r.script(1, 1);
    s.EnemyKilled();
    r.runScaled(0.5);
    s.EnemyKilled();
    // Each kill gives its feedback at once.
    int badges = 0;
    for (const auto& slot : r.lm->Badge) badges += slot->activeSelf() ? 1 : 0;
    EXPECT_EQ(badges, 2);
    EXPECT_FALSE(r.lm->BgVoiceOver->activeSelf());
    // The kills are due at 2.0 and 2.5 s. The three checks fall at 1.95, 2.05 and 2.55 s and see
    // 3, 2 and 1, so a second report neither restarts nor merges with the first one's delay.
    r.runScaled(1.45);
    EXPECT_EQ(s.currentMissionObjectives, 3);
    r.runScaled(0.1);
    EXPECT_EQ(s.currentMissionObjectives, 2);
    r.runScaled(0.5);
    EXPECT_EQ(s.currentMissionObjectives, 1);
}

TEST(MissionObjectives, CheckpointsAreAChainDrivenInOrder) {
    Options o = withLevel(LevelShape{{3, 1}});
    o.configure = [](Rig& r) {
        // Only the first checkpoint is left on, because the script is expected to switch on each
        // following one as its predecessor is reached.
        engine::GameObject& chain = r.step(0);
        chain.transform().child(1).gameObject().setActive(false);
        chain.transform().child(2).gameObject().setActive(false);
    };
    Rig r(o);
    LevelsScript& s = r.script(1, 1);
    r.runScaled(0.1);
    auto checkpoint = [&](int i) { return r.step(0).transform().child(i).gameObject().activeSelf(); };
    EXPECT_EQ(s.currentMissionObjectives, 3);
    // Unlike a reported kill, this call takes effect at once, so the next checkpoint is checked
    // without running any time. The argument differs between the calls, and the chain advances
    // either way.
    s.NextObjectiveOn(false);
    EXPECT_TRUE(checkpoint(1));
    EXPECT_FALSE(checkpoint(2));
    s.NextObjectiveOn(true);
    EXPECT_TRUE(checkpoint(2));
    EXPECT_EQ(s.currentMission, 0);
    s.NextObjectiveOn(false);
    // The third checkpoint ends the step: the next one's pages and objects come up.
    EXPECT_EQ(s.currentMission, 1);
    EXPECT_EQ(s.currentMissionObjectives, 1);
    EXPECT_TRUE(r.step(1).activeSelf());
    EXPECT_TRUE(r.panelShown());
    EXPECT_EQ(r.lm->Game_Elements.Instruction_Text->text, "M1L1 step 1 page 0");
    // One step is finished but the second is still open, so the level's own count must not have
    // reached zero.
    EXPECT_GT(r.lm->Objectives, 0);
}

TEST(MissionObjectives, ALateObjectiveAfterTheLastStepDoesNotEndTheLevelAgain) {
    Rig r;
    LevelsScript& s = r.script(1, 1);
    // The level has one step with one objective, so this single call finishes it.
    s.NextObjectiveOn(false);
    EXPECT_EQ(r.lm->Objectives, 0);
    EXPECT_EQ(r.log.count("LeveleManager_OnLevelCheck_Event_Called"), 1);
    s.NextObjectiveOn(false);
    s.OnMissionComplete();
    EXPECT_EQ(r.log.count("LeveleManager_OnLevelCheck_Event_Called"), 1);
    // The index rests at 1, one past the only step, whose index is 0. Further calls must neither
    // advance it nor use it to look up a step.
    EXPECT_EQ(s.currentMission, 1);
}

TEST(MissionObjectives, ATimedLevelWonByItsLastStepStopsItsTimer) {
    LevelShape shape;
    shape.timed = true;
    shape.time = 30.0f;
    Rig r(withLevel(shape));
    r.runScaled(2.5);
    // A copy is taken, not a reference, so the later comparison is with the text as it stood
    // before the win. About 5.5 of the 30 seconds pass in total, so a timer still running would
    // show a different value without having expired.
    const std::string shown = r.lm->Game_Elements.Timer_Bar->text;
    r.script(1, 1).NextObjectiveOn(false);
    r.runScaled(3.0);
    EXPECT_EQ(r.lm->Game_Elements.Timer_Bar->text, shown);
    EXPECT_FALSE(r.gm().isLost());
}

// ---------------------------------------------------------------------------------------------
// Cut-scene.
struct CutSceneRig {
    engine::GameObject* civilians = nullptr;
    engine::GameObject* stop = nullptr;
    engine::carphysics::BrakeZone* zone = nullptr;
    int raised = 0;
};

Options cutSceneLevel(CutSceneRig& c, bool merged, int mode = 1) {
    LevelShape shape;
    shape.cutScene = true;
    Options o = withLevel(shape, mode);
    // The callback runs after this function has returned, so the two parameters are captured by
    // value. Only the caller's struct is captured by reference.
    o.configure = [&c, merged, mode](Rig& r) {
        LevelsScript& s = r.script(mode, 1);
        s.mergedCutScene = merged;
        c.civilians = &r.make("Civilians");
        s.Civilians = c.civilians;
        c.stop = &r.make("StoppingPoint");
        c.zone = &c.stop->addComponent<engine::carphysics::BrakeZone>();
        s.stoppingPoint = c.stop;
        // Counts how often the end of the cut-scene is announced, which exposes repeated closings.
        s.cutSceneOver.push_back([&c] { ++c.raised; });
    };
    return o;
}

TEST(MissionCutScene, TheIntroPlaysTheCutSceneAndItsEndHandsTheCamerasBack) {
    CutSceneRig c;
    Rig r(cutSceneLevel(c, false));
    LevelsScript& s = r.script(1, 1);
    r.runScaled(0.1);
    // While an unmerged cut-scene plays, the step's objects stay off and both the player's and the
    // vehicle's cameras give way to it.
    EXPECT_TRUE(s.cutScene->activeSelf());
    EXPECT_FALSE(r.step(0).activeSelf());
    EXPECT_FALSE(r.lm->PlayerCam->activeSelf());
    EXPECT_FALSE(r.lm->bikeCam->activeSelf());

    r.lm->HideInGameInstruction();  // the player closes the pages
    EXPECT_FALSE(s.cutScene->activeSelf());
    EXPECT_TRUE(r.step(0).activeSelf());
    EXPECT_TRUE(r.lm->PlayerCam->activeSelf());
    EXPECT_TRUE(r.lm->bikeCam->activeSelf());  // the player rides
    EXPECT_FALSE(r.lm->boatCam->activeSelf());
    EXPECT_FALSE(c.civilians->activeSelf());
    EXPECT_EQ(c.zone->targetSpeed, 50.0f);
    EXPECT_TRUE(c.stop->activeSelf());
    EXPECT_EQ(c.raised, 1);

    // The intro closes the pages again at its own time; that changes nothing that matters.
    r.runScaled(5.0);
    // Closing the pages a second time raises the event again, so listeners must tolerate being
    // called twice. The cameras, the step and the mission counters stay as they were after the
    // first closing.
    EXPECT_EQ(c.raised, 2);
    EXPECT_TRUE(r.step(0).activeSelf());
    EXPECT_FALSE(s.cutScene->activeSelf());
    EXPECT_TRUE(r.lm->bikeCam->activeSelf());
    EXPECT_EQ(s.currentMissionObjectives, 1);
    EXPECT_EQ(s.currentMission, 0);
}

TEST(MissionCutScene, AMergedCutSceneActivatesTheStepWithItAndOnFootNoVehicleCameraComesBack) {
    CutSceneRig c;
    Rig r(cutSceneLevel(c, true, 2));
    r.runScaled(0.1);
    EXPECT_TRUE(r.step(0).activeSelf());
    // The merged step came up together with the cut-scene. It is switched off here so that a
    // second activation on closing would be noticed.
    r.step(0).setActive(false);
    // With this flag set the player counts as on foot, so only the player's camera returns and the
    // boat's stays off, even though this is the boat mode.
    r.lm->IsEqipedMode = true;
    r.lm->HideInGameInstruction();
    EXPECT_FALSE(r.step(0).activeSelf()) << "a merged step is not activated again";
    EXPECT_FALSE(r.lm->boatCam->activeSelf());
    EXPECT_TRUE(r.lm->PlayerCam->activeSelf());
}

TEST(MissionIntro, APureChaseHidesTheVehicleSwitchAndLevelOneCanOpenItsStepLater) {
    LevelShape shape;
    shape.cutsceneTime = 100.0f;
    Options o = withLevel(shape);
    o.configure = [](Rig& r) { r.script(1, 1).isOnlyChase = true; };
    Rig r(o);
    r.runScaled(0.1);
    EXPECT_FALSE(r.lm->BikeOnOff->activeSelf());

    // The pages are closed first so that their reappearance can only come from the call below.
    // They are still hidden after 1.9 s and shown by 2.1 s, which brackets a delay of two seconds.
    r.lm->HideInGameInstruction();
    ASSERT_FALSE(r.panelShown());
    r.script(1, 1).InitForLevel1();
    r.runScaled(1.9);
    EXPECT_FALSE(r.panelShown());
    r.runScaled(0.2);
    EXPECT_TRUE(r.panelShown());
}

TEST(MissionIntro, ABusLevelShowsTheBusAtOnceAndSendsItOffWhenThePagesClose) {
    engine::carphysics::CarAIController* driver = nullptr;
    engine::carphysics::CarController* car = nullptr;
    engine::Rigidbody* body = nullptr;
    Options o;
    o.configure = [&](Rig& r) {
        // The bus is created inactive with its physics frozen and both driving components
        // disabled, so each change seen later is made by the script.
        auto& bus = r.make("Bus", nullptr, false);
        body = &bus.addComponent<engine::Rigidbody>();
        body->setKinematic(true);
        car = &bus.addComponent<engine::carphysics::CarController>();
        car->setEnabled(false);
        driver = &bus.addComponent<engine::carphysics::CarAIController>();
        driver->setEnabled(false);
        LevelsScript& s = r.script(1, 1);
        s.isBusLevel = true;
        s.bus = &bus.transform();
    };
    Rig r(o);
    r.world.runFrames(1);
    EXPECT_TRUE(r.script(1, 1).bus->gameObject().activeSelf());
    // The bus becomes visible on the first frame but must not drive off while the player is still
    // reading.
    EXPECT_FALSE(driver->enabled());
    r.runScaled(0.1);
    r.lm->HideInGameInstruction();
    // All three have to change together: a disabled controller or a kinematic body would keep the
    // bus in place even with its driver running.
    EXPECT_TRUE(driver->enabled());
    EXPECT_TRUE(car->enabled());
    EXPECT_FALSE(body->isKinematic());
}

// ---------------------------------------------------------------------------------------------
// Free mode and the active script.
TEST(FreeModeMission, FinishingTheLastStepEndsTheMissionAndRemovesItsContent) {
    Options o;
    o.mode = 4;
    engine::GameObject* missionRoot = nullptr;
    o.configure = [&](Rig& r) {
        // The root is created inactive, so its script does not start until the test switches it
        // on, after the free-mode notice has been closed.
        missionRoot = &r.make("Mission", nullptr, false);
        auto& s = missionRoot->addComponent<LevelsScript>();
        auto& target = r.make("Targets", missionRoot);
        r.make("Enemy", &target);
        // The step has a single child and therefore a single objective, which one kill completes.
        s.missionsDetail.push_back({&target, {{"m", "catch him"}}});
    };
    Rig r(o);
    r.lm->HideInGameInstruction2();
    r.gm().FreeModeCount = 2;
    missionRoot->setActive(true);  // the free-mode zone starts it
    r.runScaled(0.1);
    LevelsScript* s = LevelsScript::Instance();
    ASSERT_EQ(s, missionRoot->getComponent<LevelsScript>());
    EXPECT_TRUE(r.lm->continuebtn1->activeSelf());
    s->EnemyKilled();
    // Just over the two seconds after which a reported kill counts.
    r.runScaled(2.1);
    // The event carries the count as it was before the increment, 2, and only then does the
    // session move on to 3.
    EXPECT_TRUE(r.sent("Free_Mode_Mission_Complete2"));
    EXPECT_EQ(r.gm().FreeModeCount, 3);
    EXPECT_TRUE(r.lm->FreeMode->activeSelf());
    EXPECT_EQ(r.lm->Game_Elements.Instruction_Text->text, "Mission completed!");
    EXPECT_EQ(r.ads->count("interstitial"), 1);
    // A free-mode mission must not go through the story level's completion check, or the whole
    // session would be marked complete.
    EXPECT_EQ(r.log.count("LeveleManager_OnLevelCheck_Event_Called"), 0);
    EXPECT_FALSE(r.lm->isComplete);
    // The mission's objects are looked for only after another frame, which gives their removal
    // time to take effect. No active script may remain afterwards.
    r.world.runFrames(1);
    EXPECT_EQ(r.world.find("Mission", true), nullptr);
    EXPECT_EQ(LevelsScript::Instance(), nullptr);
}

TEST(ActiveScript, ADisabledOrDestroyedScriptIsNoLongerTheActiveOne) {
    Options o;
    o.configure = [](Rig& r) { r.make("Other", nullptr, false).addComponent<LevelsScript>(); };
    Rig r(o);
    LevelsScript& first = r.script(1, 1);
    EXPECT_EQ(LevelsScript::Instance(), &first);
    first.setEnabled(false);
    // The component still exists and a second script sits on an inactive object, yet neither is
    // returned: being present in the scene is not enough.
    EXPECT_EQ(LevelsScript::Instance(), nullptr);
    first.setEnabled(true);
    EXPECT_EQ(LevelsScript::Instance(), &first);

    engine::GameObject* other = r.world.find("Other", true);
    other->setActive(true);
    // The first script is still enabled, so the one enabled last takes over as the active script.
    EXPECT_EQ(LevelsScript::Instance(), other->getComponent<LevelsScript>());
    r.world.destroy(*other);
    r.world.runFrames(1);
    // Looked up again: the level's script is the one left.
    EXPECT_EQ(LevelsScript::Instance(), &first);
}

}  // namespace
