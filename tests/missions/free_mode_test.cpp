// Free mode: the call timer and its screen, accepting and declining, calls dropped during a
// mission, mission zones, the mission start on the level controller, the events of the first
// missions, and missions that are never started again once played.
#include <gtest/gtest.h>

#include <algorithm>

#include "missions/free_mode_call_system.hpp"
#include "missions/free_mode_level_enabler_script.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"
#include "support/game/level_rig.hpp"

namespace {

using patrol::FreeModeCallSystem;
using patrol::FreeModeLevelEnablerScript;
using patrol::LevelsScript;

constexpr int kWait = 10;

// What the free-roam content is made of; a base built before the rig, so the rig's scene batch
// can fill it.
struct FreeRoamPieces {
    FreeModeCallSystem* calls = nullptr;
    engine::GameObject* callUI = nullptr;
    std::vector<engine::Ref<engine::GameObject>> missions;
    std::vector<engine::GameObject*> zones;

    // Free mode's first level with a phone offering missions 0, 1 and 2, and zones for missions
    // 0 and 3. Each mission is one step of one objective, whose intro never closes by itself.
    void build(game_fixture::LevelRig& r) {
        engine::GameObject& roam = *r.levelRoot(patrol::kFreeMode, 1);
        calls = &roam.addComponent<FreeModeCallSystem>();
        calls->waitTime = kWait;
        callUI = &r.make("CallUI", nullptr, false);
        calls->CallUI = callUI;
        for (int k = 0; k < 4; ++k) {
            auto& content = r.make("Mission" + std::to_string(k), &roam, false);
            auto& step = r.make("Step", &content);
            r.make("Objective", &step);
            auto& script = content.addComponent<LevelsScript>();
            script.CutsceneTime = 1000.0f;
            script.missionsDetail.push_back({&step, {{"page", "mission " + std::to_string(k)}}});
            missions.emplace_back(&content);
            if (k < 3) calls->missions.push_back({&script});
        }
        for (int z : {0, 3}) {
            auto& zone = r.make("Zone" + std::to_string(z), &roam);
            zone.transform().setPosition({static_cast<float>(100 * (z + 1)), 0, 0});
            auto& volume = zone.addComponent<engine::SphereCollider>();
            volume.setTrigger(true);
            volume.setRadius(2.0f);
            zone.addComponent<engine::MinimapItem>();
            zone.addComponent<FreeModeLevelEnablerScript>().Level = missions[static_cast<size_t>(z)];
            zones.push_back(&zone);
        }
        r.player->setTag("Player");
        game_fixture::GameWorld::addBody(*r.player, false, true);
    }
};

game_fixture::LevelRigOptions freeModeOptions(FreeRoamPieces* pieces) {
    game_fixture::LevelRigOptions o;
    o.mode = patrol::kFreeMode;
    o.configure = [pieces](game_fixture::LevelRig& r) { pieces->build(r); };
    return o;
}

struct FreeRig : FreeRoamPieces, game_fixture::LevelRig {
    FreeRig() : FreeRoamPieces(), LevelRig(freeModeOptions(this)) { world.runFrames(1); }

    LevelsScript& scriptOf(int k) { return *missions[static_cast<size_t>(k)]->getComponent<LevelsScript>(); }
    bool ringing() const { return callUI->activeSelf(); }
    bool hudShown() const { return canvases[0]->alpha == 1.0f; }
    /// Closes the free-mode notice with its continue button.
    void closeNotice() { lm->HideInGameInstruction2(); }
    /// Puts the player's body at `where` and lets the physics notice.
    void walkTo(engine::Vector3 where) {
        player->transform().setPosition(where);
        world.runFrames(3);
    }
    void walkIntoZone(int z) { walkTo(zones[z == 0 ? 0 : 1]->transform().position()); }
    void walkAway() { walkTo({0, 0, -500}); }
    /// Plays the running mission to its end, as its last objective would.
    void finish(int k) {
        scriptOf(k).NextObjectiveOn(false);
        world.runFrames(2);
    }
    /// Seconds until the call screen shows, at most `limit`.
    double secondsToCall(double limit = 30.0) {
        return secondsUntil([&] { return ringing(); }, limit);
    }
    bool running(int k) const {
        const engine::GameObject* m = missions[static_cast<size_t>(k)].get();
        return m != nullptr && m->activeInHierarchy();
    }
};

TEST(FreeModeCalls, ACallComesWaitTimeSecondsAfterTheNoticeAndAgainAfterADecline) {
    FreeRig r;
    EXPECT_FALSE(r.calls->isCounting());  // nothing counts while the notice shows
    r.runScaled(20.0);
    EXPECT_FALSE(r.ringing());

    r.closeNotice();
    EXPECT_NEAR(r.secondsToCall(), kWait, 0.02);
    EXPECT_FALSE(r.hudShown());
    EXPECT_FALSE(r.calls->isCounting());
    EXPECT_EQ(r.calls->time, 0);

    r.calls->CallDecline();
    EXPECT_FALSE(r.ringing());
    EXPECT_TRUE(r.hudShown());
    EXPECT_NEAR(r.secondsToCall(), kWait, 0.02);
    EXPECT_FALSE(r.lm->isInMission);
}

TEST(FreeModeCalls, AcceptingStartsTheOfferedMissionAndTheOfferMovesOnAndWraps) {
    FreeRig r;
    const int first = r.calls->offered();
    ASSERT_GE(first, 0);
    ASSERT_LT(first, 3);
    r.closeNotice();
    r.secondsToCall();
    r.calls->callAccepted();
    r.world.runFrames(1);
    EXPECT_FALSE(r.ringing());
    EXPECT_TRUE(r.lm->isInMission);
    EXPECT_TRUE(r.running(first));
    EXPECT_EQ(r.missions[static_cast<size_t>(first)]->transform().parent(),
              nullptr);  // out of the free-roam content
    EXPECT_FALSE(r.lm->FreeMode->activeSelf());
    EXPECT_EQ(r.calls->offered(), (first + 1) % 3);
    EXPECT_EQ(LevelsScript::Instance(), &r.scriptOf(first));
    EXPECT_TRUE(r.sent("Free_Mode_MissionStart1"));
}

TEST(FreeModeCalls, TheMissionsPagesStopTheCountAndClosingTheNextNoticeRestartsItFromZero) {
    FreeRig r;
    r.closeNotice();
    r.runScaled(4.5);
    EXPECT_EQ(r.calls->time, 4);
    r.walkIntoZone(3);
    r.runScaled(0.05);
    EXPECT_TRUE(r.panelShown());
    EXPECT_FALSE(r.calls->isCounting());
    r.runScaled(30.0);
    EXPECT_FALSE(r.ringing());

    r.finish(3);
    EXPECT_EQ(r.lm->Game_Elements.Instruction_Text->text, "Mission completed!");
    r.closeNotice();
    EXPECT_EQ(r.calls->time, 0);
    EXPECT_NEAR(r.secondsToCall(), kWait, 0.02);
}

TEST(FreeModeCalls, ACallThatFallsDueDuringAMissionIsDroppedUntilTheMissionsNoticeIsClosed) {
    FreeRig r;
    r.closeNotice();
    r.walkIntoZone(3);
    r.runScaled(0.05);
    ASSERT_TRUE(r.lm->isInMission);
    // Scene data may count towards a call at any time, also while a mission runs.
    r.calls->StartTimer();
    r.runScaled(kWait + 0.05);
    EXPECT_FALSE(r.ringing());
    EXPECT_TRUE(r.log.contains("FreeModeCallSystem: call dropped, a mission is running"));
    EXPECT_FALSE(r.calls->isCounting());
    r.runScaled(3.0 * kWait);
    EXPECT_FALSE(r.ringing());

    r.finish(3);
    r.runScaled(2.0 * kWait);
    EXPECT_FALSE(r.ringing());  // the notice is still up: isInMission holds
    r.closeNotice();
    EXPECT_FALSE(r.lm->isInMission);
    EXPECT_NEAR(r.secondsToCall(), kWait, 0.02);
}

TEST(FreeModeZones, WalkingIntoAZoneWhileThePhoneRingsStartsTheZonesMissionAndHangsUp) {
    FreeRig r;
    r.closeNotice();
    r.secondsToCall();
    const int offered = r.calls->offered();
    r.walkIntoZone(3);
    EXPECT_FALSE(r.ringing());
    EXPECT_TRUE(r.running(3));
    EXPECT_FALSE(r.running(offered));
    EXPECT_EQ(r.calls->offered(), offered);  // the phone's offer is still to come
    EXPECT_TRUE(r.log.contains("LeveleManager_FreeModeLevelStart"));
    // The played zone is off the map for the rest of the scene load.
    EXPECT_FALSE(r.zones[1]->activeSelf());
    EXPECT_FALSE(r.zones[1]->getComponent<engine::MinimapItem>()->isShown());
}

TEST(FreeModeZones, LeavingAZoneClearsThePendingMissionAndOnlyTheOnFootPlayerCounts) {
    FreeRig r;
    r.closeNotice();
    // A vehicle, or anything not tagged "Player", does not start the mission.
    auto& car = r.make("Car");
    car.setTag("Bike");
    r.addBody(car, false, true);
    car.transform().setPosition(r.zones[0]->transform().position());
    r.world.runFrames(3);
    EXPECT_FALSE(r.lm->isInMission);
    car.transform().setPosition({0, 0, -900});

    // While a mission runs the zone only takes note of the player leaving: the pending mission
    // is forgotten.
    r.lm->isInMission = true;
    r.walkIntoZone(0);
    EXPECT_TRUE(r.zones[0]->activeSelf());
    r.lm->levelForInstantiate = r.missions[1];
    r.walkAway();
    EXPECT_EQ(r.lm->levelForInstantiate.get(), nullptr);
}

TEST(FreeModeZones, AZonesIconGoesOnAndOffWithTheZone) {
    FreeRig r;
    auto* icon = r.zones[0]->getComponent<engine::MinimapItem>();
    EXPECT_TRUE(icon->isShown());
    r.zones[0]->setActive(false);
    EXPECT_FALSE(icon->isShown());
    r.zones[0]->setActive(true);
    EXPECT_TRUE(icon->isShown());
}

TEST(FreeModeMissions, TheFirstTwoMissionsSendStartOneCompleteTwoStartThreeCompleteFour) {
    FreeRig r;
    r.closeNotice();
    r.walkIntoZone(3);
    r.finish(3);
    EXPECT_FALSE(r.missions[3]);  // destroyed with its end
    r.closeNotice();
    r.walkAway();
    r.secondsToCall();
    const int offered = r.calls->offered();
    r.calls->callAccepted();
    r.world.runFrames(1);
    r.finish(offered);
    std::vector<std::string> freeMode;
    for (const auto& e : r.events())
        if (e.rfind("Free_Mode", 0) == 0) freeMode.push_back(e);
    EXPECT_EQ(freeMode, (std::vector<std::string>{"Free_Mode_MissionStart1", "Free_Mode_Mission_Complete2",
                                                  "Free_Mode_MissionStart3", "Free_Mode_Mission_Complete4"}));
    EXPECT_EQ(r.gm().FreeModeCount, 5);
    EXPECT_TRUE(r.lm->FreeMode->activeSelf());
}

TEST(FreeModeMissions, APlayedMissionIsNeverStartedAgainByItsZoneOrByTheOneCallsList) {
    FreeRig r;
    r.closeNotice();
    r.walkIntoZone(0);
    r.finish(0);
    ASSERT_EQ(r.world.find("Mission0", true), nullptr);
    r.closeNotice();
    r.walkAway();

    // Its zone has gone; set it going again and walking in still starts nothing.
    EXPECT_FALSE(r.zones[0]->activeSelf());
    r.zones[0]->setActive(true);
    r.walkIntoZone(0);
    EXPECT_FALSE(r.lm->isInMission);
    EXPECT_FALSE(r.zones[0]->activeSelf());

    // The phone offers missions 1 and 2, in either order, and then stays silent.
    std::vector<int> offered;
    for (int call = 0; call < 2; ++call) {
        r.walkAway();
        r.closeNotice();
        ASSERT_NEAR(r.secondsToCall(), kWait, 0.02);
        offered.push_back(r.calls->offered());
        r.calls->callAccepted();
        r.world.runFrames(1);
        ASSERT_TRUE(r.lm->isInMission);
        r.finish(offered.back());
    }
    r.closeNotice();
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<int>{1, 2}));
    r.runScaled(3.0 * kWait);
    EXPECT_FALSE(r.ringing());
    EXPECT_TRUE(r.log.contains("FreeModeCallSystem: no call, every mission has been played"));
    // A start asked for a destroyed mission does nothing.
    const int count = r.gm().FreeModeCount;
    r.calls->CallEnded();
    EXPECT_FALSE(r.lm->isInMission);
    EXPECT_EQ(r.gm().FreeModeCount, count);
}

TEST(FreeModeMissions, AMissionThatIsAlreadyRunningIsNotStartedASecondTime) {
    FreeRig r;
    r.closeNotice();
    r.walkIntoZone(3);
    const int count = r.gm().FreeModeCount;
    r.lm->levelForInstantiate = r.missions[3];
    r.lm->FreeModeLevelStart();
    EXPECT_EQ(r.gm().FreeModeCount, count);
    EXPECT_TRUE(r.log.contains("is already running"));
}

}  // namespace

namespace {

TEST(FreeModeAreas, ALaterLevelOfFreeModeIsAnAreaOfItsOwnWithoutTheFreeRoamContent) {
    game_fixture::LevelRigOptions o;
    o.mode = patrol::kFreeMode;
    o.level = 2;
    game_fixture::LevelRig r(o);
    r.world.runFrames(1);
    EXPECT_TRUE(r.levelRoot(patrol::kFreeMode, 2)->activeSelf());
    EXPECT_FALSE(r.levelRoot(patrol::kFreeMode, 1)->activeSelf());
    EXPECT_TRUE(r.lm->IsEqipedMode);  // on foot, with the notice, as in free roaming
    EXPECT_TRUE(r.panelShown());
    EXPECT_EQ(FreeModeCallSystem::Instance(), nullptr);
    r.lm->HideInGameInstruction2();  // no phone here: closing the notice only closes it
    EXPECT_FALSE(r.panelShown());
}

}  // namespace
