// The level controller's start-up: session reset and seeding, the mode's level list and vehicle,
// spawn, level content, vehicle texture and the instruction panel.
#include <gtest/gtest.h>

#include "platform/audio/audio_listener.hpp"
#include "platform/core/time.hpp"
#include "platform/render/render_texture.hpp"
#include "support/case_name.hpp"
#include "support/game/level_rig.hpp"

namespace {

using Options = game_fixture::LevelRigOptions;
using Rig = game_fixture::LevelRig;
using patrol::GameManager;
using patrol::LevelManager;

// The configure hook plants leftovers of an earlier session: stopped time, auto-fire on, a lost
// game and a free mode count of 7. The expectations below show that start-up overwrites each of
// them, so a step dropped from the reset shows up here as a stale value.
TEST(LevelStart, StartUpRunsInItsOrderAndPutsThePlayerIntoTheVehicleAtTheSpawnPoint) {
    Options o;
    o.level = 2;
    o.configure = [](Rig& r) {
        engine::Time::setTimeScale(0.0f);
        r.prefs().setInt("IsAutoFire", 1);
        r.gm().GameStatus = GameManager::kLoose;
        r.gm().FreeModeCount = 7;
    };
    Rig r(o);

    // No frame has run yet, so these events must all come from building the rig. The log is the
    // only witness of their order: awake, then spawn, then level activation.
    EXPECT_TRUE(r.log.inOrder({"LeveleManager_Awake_Event_Called", "LeveleManager_SpawnPlayer_Event_Called",
                               "LeveleManager_ActivateLevel_Event_Called", "Current level ---->>>> 2"}));
    // The start event belongs to the first frame. Checking its absence before the frame and its
    // position after it pins it behind the whole awake sequence.
    EXPECT_FALSE(r.log.contains("LeveleManager_Start_Event_Called"));
    r.world.runFrames(1);
    EXPECT_GT(r.log.indexOf("LeveleManager_Start_Event_Called"), r.log.indexOf("Current level ---->>>> 2"));

    EXPECT_EQ(LevelManager::Instance(), r.lm);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(r.prefs().getInt("IsAutoFire", -1), 0);
    EXPECT_FALSE(r.gm().GameStatus.has_value());
    EXPECT_EQ(r.gm().FreeModeCount, 1);
    EXPECT_EQ(r.lm->currentLevel(), 2);
    // The options leave the mode alone, so the 1 in the event name is the rig's default mode and
    // the 2 is the level asked for above.
    EXPECT_TRUE(r.sent("Mode_1_Level_Started_2"));

    // The enter button is still hidden, but its action was fired once.
    EXPECT_EQ(r.enterPresses, 1);
    EXPECT_EQ(r.player->transform().position(), (engine::Vector3{10.0f, 1.0f, 2.0f}));
    EXPECT_NEAR(r.player->transform().eulerAngles().y, 90.0f, 1e-3f);

    // Only the level being played is active; its objective count and time limit are copied.
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(r.levelRoot(1, level)->activeSelf(), level == 2) << level;
    EXPECT_EQ(r.lm->Objectives, 1);
    EXPECT_EQ(r.ads->count("hideBigBanner"), 2);
    // The menus' top banner does not stay over the HUD.
    EXPECT_GE(r.ads->count("hideBanner"), 1);
    EXPECT_EQ(r.ads->count("banner"), 0);
    for (auto* c : r.canvases) EXPECT_EQ(c->alpha, 1.0f);
}

// One frame plus 1.1 s stays below the 1.2 s limit, and the further 0.15 s brings the total past
// 1.25 s. The two checks therefore bracket the moment the cover goes; moving the delay by more
// than about a tenth of a second breaks one of them.
TEST(LevelStart, TheCoverGoesAfterOnePointTwoSecondsAndTheRenderTextureIsDiscardedOnTheFirstFrame) {
    auto texture = std::make_shared<engine::RenderTexture>("map", 64, 64);
    Options o;
    o.configure = [&](Rig& r) { r.lm->rt = texture; };
    Rig r(o);
    // Building the rig must leave the texture alone. The count then goes from 0 to exactly 1, so a
    // second discard in the same frame would fail too.
    EXPECT_EQ(texture->discardCount(), 0);
    r.world.runFrames(1);
    EXPECT_EQ(texture->discardCount(), 1);
    r.runScaled(1.1);
    EXPECT_TRUE(r.lm->blackScreen);
    r.runScaled(0.15);
    // The handle itself has to become empty; a cover that was only switched off would still test
    // as true.
    EXPECT_FALSE(r.lm->blackScreen);
}

// One way of reaching the level scene, with the session values that must result. The name becomes
// the readable suffix of the generated test through caseName.
struct SeedCase {
    const char* name;
    bool viaMenus;
    int expectMode, expectLevel, expectBike;
};

class SessionSeeding : public ::testing::TestWithParam<SeedCase> {};

// The menus' choice (mode 1, level 4, vehicle 3) and the debug values (mode 2, level 3, vehicle 2)
// differ in every compared field, so a result that mixes the two sources cannot pass unnoticed.
TEST_P(SessionSeeding, TheDebugValuesApplyOnlyWhenTheMenusWereSkipped) {
    const SeedCase& c = GetParam();
    Options o;
    o.viaMenus = c.viaMenus;
    o.mode = 1;  // what the menus chose (when they ran)
    o.level = 4;
    o.vehicle = 3;
    o.configure = [](Rig& r) {
        r.lm->debugMode = 2;
        r.lm->debugLevel = 3;
        r.lm->debugVehical = 2;
        r.lm->debugPlayer = 4;
    };
    Rig r(o);
    // The session counts as begun on both routes, whichever source supplied the numbers.
    EXPECT_EQ(r.gm().SessionStatus, 1);
    EXPECT_EQ(r.gm().currentMode, c.expectMode);
    EXPECT_EQ(r.gm().CurrentLevel, c.expectLevel);
    EXPECT_EQ(r.gm().CurrentBike, c.expectBike);
    EXPECT_EQ(r.lm->currentLevel(), c.expectLevel);
    EXPECT_TRUE(r.levelRoot(c.expectMode, c.expectLevel)->activeSelf());
}

// With the menus the options win and give 1, 4, 3; without them the debug fields win and give 2,
// 3, 2, although the options still hold the other numbers.
INSTANTIATE_TEST_SUITE_P(LevelStart, SessionSeeding,
                         ::testing::Values(SeedCase{"Menus", true, 1, 4, 3},
                                           SeedCase{"Direct", false, 2, 3, 2}),
                         testing_support::caseName<SeedCase>);

// A mode and a chosen vehicle number, with what start-up must make of them. The chosen and the
// expected number are separate fields because a number beyond the pool is changed in the session
// as well.
struct VehicleCase {
    const char* name;
    int mode;
    int chosen;
    int expectChosen;           // the session's vehicle number afterwards
    const char* expectVehicle;  // the one kept
    const char* expectCamera;
    const char* expectControls;
    const char* expectIcon;
};

class VehiclePool : public ::testing::TestWithParam<VehicleCase> {};

TEST_P(VehiclePool, OnlyTheChosenVehicleOfTheModeIsKeptAndHandedToThePlayerModeSwitcher) {
    const VehicleCase& c = GetParam();
    Options o;
    o.mode = c.mode;
    o.vehicle = c.chosen;
    Rig r(o);
    r.world.runFrames(1);
    EXPECT_EQ(r.gm().CurrentBike, c.expectChosen);
    ASSERT_TRUE(r.lm->CurrentBike);
    EXPECT_EQ(r.lm->CurrentBike->name(), c.expectVehicle);
    // The list may keep slots whose vehicle is gone, so empty ones are skipped. A slot that is
    // still filled has to be the very object held in CurrentBike, not just one of the same name.
    for (const auto& v : r.lm->CurrentVehicals) {
        if (v) {
            EXPECT_EQ(v.get(), r.lm->CurrentBike.get()) << "only the kept vehicle remains";
        }
    }
    // This has to be an ASSERT, because the next line reads the name through the handle.
    ASSERT_TRUE(r.switcher->VehicalCamera);
    EXPECT_EQ(r.switcher->VehicalCamera->name(), c.expectCamera);
    EXPECT_EQ(r.switcher->VehicalControlls->name(), c.expectControls);
    EXPECT_EQ(r.switcher->currentVehical.get(), r.lm->CurrentBike.get());
    EXPECT_EQ(r.enterBtn->getComponent<engine::Image>()->sprite->name, c.expectIcon);
    // Every vehicle camera is off until the player gets in.
    EXPECT_FALSE(r.lm->bikeCam->activeSelf());
    EXPECT_FALSE(r.lm->boatCam->activeSelf());
    EXPECT_FALSE(r.lm->dogCam->activeSelf());
}

// The boat case asks for vehicle 9 and ends with Boat4, and the session number is rewritten from 9
// to 4 as well. Boats also show that camera and controls are chosen separately: they have a camera
// of their own but use the car's controls.
INSTANTIATE_TEST_SUITE_P(
    LevelStart, VehiclePool,
    ::testing::Values(VehicleCase{"Bike2", 1, 2, 2, "Bike2", "BikeCam", "BikeControls", "bikeIcon"},
                      VehicleCase{"BoatBeyondThePool", 2, 9, 4, "Boat4", "BoatCam", "CarControls",
                                  "boatIcon"},
                      VehicleCase{"Dog1", 3, 1, 1, "Dog1", "DogCam", "DogControls", "dogIcon"}),
    testing_support::caseName<VehicleCase>);

TEST(LevelStart, FreeModeStartsOnFootWithTheNoticeAndTheFreeRoamingContent) {
    Options o;
    o.mode = 4;
    // The hook fills the vehicle list itself with two bikes. Start-up is then expected to take the
    // first entry as the current vehicle and to hand over the bike camera.
    o.configure = [](Rig& r) { r.lm->CurrentVehicals = {r.lm->Bike[0], r.lm->Bike[1]}; };
    Rig r(o);
    r.world.runFrames(1);
    // The enter action is not fired in this mode, unlike in the story level tested above. That is
    // why the button stays visible and the player's rig stays active.
    EXPECT_EQ(r.enterPresses, 0);
    EXPECT_TRUE(r.enterBtn->activeSelf());
    EXPECT_TRUE(r.lm->IsEqipedMode);
    EXPECT_TRUE(r.playerRig->activeSelf());
    EXPECT_TRUE(r.canvasObject(2).activeSelf());
    EXPECT_TRUE(r.levelRoot(4, 1)->activeSelf());
    // The free roaming root is active although the usual activation event was not logged, so a
    // test for free mode cannot wait for that event.
    EXPECT_FALSE(r.log.contains("LeveleManager_ActivateLevel_Event_Called"));
    EXPECT_EQ(r.lm->CurrentBike.get(), r.lm->Bike[0].get());
    EXPECT_EQ(r.switcher->VehicalCamera.get(), r.lm->bikeCam.get());

    EXPECT_TRUE(r.panelShown());
    EXPECT_EQ(r.lm->Game_Elements.Instruction_Text->text, "Find and select your mission");
    // The notice uses the second continue button in place of the first; the matching close call is
    // HideInGameInstruction2 below.
    EXPECT_FALSE(r.lm->continuebtn1->activeSelf());
    EXPECT_TRUE(r.lm->continuebtn2->activeSelf());
    EXPECT_EQ(r.ads->count("interstitial"), 0);
    for (auto* c : r.canvases) EXPECT_EQ(c->alpha, 0.0f);

    r.lm->HideInGameInstruction2();
    EXPECT_FALSE(r.panelShown());
    for (auto* c : r.canvases) EXPECT_EQ(c->alpha, 1.0f);

    // Called after the opening notice, the same panel reports a completed mission. Each such call
    // asks for one interstitial, so the count goes 0, 1, 2, while the opening notice itself asked
    // for none.
    r.lm->ShowInstructionForFreeMode();
    EXPECT_EQ(r.lm->Game_Elements.Instruction_Text->text, "Mission completed!");
    EXPECT_EQ(r.ads->count("interstitial"), 1);
    r.lm->ShowInstructionForFreeMode();
    EXPECT_EQ(r.ads->count("interstitial"), 2);
}

// Two rigs are compared: without a time limit the box stays hidden and the text is still the
// placeholder after three seconds. With a limit the box is visible as soon as the rig is built.
TEST(LevelStart, TheTimerBoxShowsOnlyForATimedLevelAndOnlyThenDoesTheTimerRun) {
    Options untimed;
    Rig a(untimed);
    a.runScaled(3.0);
    EXPECT_FALSE(a.lm->Game_Elements.Timer->activeSelf());
    EXPECT_EQ(a.lm->Game_Elements.Timer_Bar->text, "--:--");

    Options timed;
    // The option lists count from zero, so [0][0] is level 1 of mode 1, the one the rig plays by
    // default.
    timed.modes[0][0].timed = true;
    timed.modes[0][0].time = 60.0f;
    Rig b(timed);
    EXPECT_TRUE(b.lm->Game_Elements.Timer->activeSelf());
    b.world.runFrames(1);
    // A single frame takes the 60 s just below the full minute, and the display drops the
    // fraction: 59.9 would read 00:59.
    EXPECT_EQ(b.lm->Game_Elements.Timer_Bar->text, "00:59");
}

// A mode and vehicle with the stored choice, the preference key it is stored under and the texture
// name expected on the material. The key is spelled out because its prefix does not always match
// the mode's vehicle.
struct TextureCase {
    const char* name;
    int mode;
    int vehicle;
    int stored;  // 0: no preference key
    const char* key;
    const char* expect;  // null: left as it was
};

class VehicleTexture : public ::testing::TestWithParam<TextureCase> {};

TEST_P(VehicleTexture, TheChosenTextureIsPutOnTheVehiclesSharedMaterial) {
    const TextureCase& c = GetParam();
    auto material = std::make_shared<engine::Material>("paint");
    Options o;
    o.mode = c.mode;
    o.vehicle = c.vehicle;
    o.configure = [&](Rig& r) {
        // Storing nothing for 0 leaves the key missing, which is how the fallback to texture 1 is
        // reached.
        if (c.stored > 0) r.prefs().setInt(c.key, c.stored);
        for (patrol::ItemType type : {patrol::ItemType::Bike, patrol::ItemType::Car, patrol::ItemType::Boat,
                                      patrol::ItemType::Truck}) {
            patrol::Items entry;
            entry.itemType = type;
            // Vehicles and textures are numbered from 1 but pushed in order, so number n sits at
            // index n - 1. A name such as Car3-2 gives type, vehicle and texture.
            for (int v = 1; v <= 3; ++v) {
                patrol::ItemData d;
                // Every type shares the watched material, so the texture's name tells which was used.
                d.itemMaterial = v == c.vehicle ? material : std::make_shared<engine::Material>();
                for (int t = 1; t <= 3; ++t) {
                    d.itemTextures.push_back(std::make_shared<engine::Texture>(
                        std::string(patrol::itemTypeName(type)) + std::to_string(v) + "-" + std::to_string(t),
                        4, 4));
                }
                entry.items.push_back(d);
            }
            r.lm->items.push_back(entry);
        }
    };
    Rig r(o);
    r.world.runFrames(1);
    if (c.expect == nullptr) {
        EXPECT_EQ(material->mainTexture(), nullptr);
    } else {
        ASSERT_NE(material->mainTexture(), nullptr);
        EXPECT_EQ(material->mainTexture()->name(), c.expect);
    }
}

// The cases record which item type each mode reads: boats use the car entries, dogs the boat
// entries and jeeps the truck entries. Stored choice 9 exceeds the three textures per vehicle and
// leaves the material without one, as does mode 6.
INSTANTIATE_TEST_SUITE_P(
    LevelStart, VehicleTexture,
    ::testing::Values(TextureCase{"BikeWithoutAKeyGetsTexture1", 1, 2, 0, "Bike2", "Bike2-1"},
                      TextureCase{"BoatModeUsesTheCarKeys", 2, 3, 2, "Car3", "Car3-2"},
                      TextureCase{"DogModeUsesTheBoatKeys", 3, 1, 3, "Boat1", "Boat1-3"},
                      TextureCase{"JeepModeUsesTheTruckKeys", 5, 1, 2, "Truck1", "Truck1-2"},
                      TextureCase{"HeliModeGetsNoTexture", 6, 1, 2, "hele1", nullptr},
                      TextureCase{"ATextureBeyondTheListIsReported", 1, 1, 9, "Bike1", nullptr}),
    testing_support::caseName<TextureCase>);

TEST(LevelStart, BrokenSceneDataIsReportedWithoutACrash) {
    Options o;
    o.mode = 2;
    o.level = 9;  // beyond the five levels of the mode
    Rig r(o);
    r.world.runFrames(2);
    EXPECT_FALSE(r.log.errors().empty());
    EXPECT_TRUE(r.log.contains("level 9 is not in the level list of mode 2"));

    Options none;
    none.mode = 3;
    // Only the first mode's list is kept, so mode 3 has no list at all; above, the list existed
    // and only the level was out of range.
    none.modes.resize(1);
    Rig s(none);
    s.world.runFrames(2);
    EXPECT_TRUE(s.log.contains("no level list for mode 3"));
}

// ---------------------------------------------------------------------------------------------
// Instruction panel.
TEST(InstructionPanel, OnePageHidesThePageStripAndTheSecondAdvanceClosesThePanel) {
    Rig r;
    r.runScaled(0.1);  // the mission script opened its first step
    ASSERT_TRUE(r.panelShown());
    EXPECT_FALSE(r.pageStrip->activeSelf());
    EXPECT_FALSE(r.lm->Game_Elements.skipBtn->activeSelf());
    EXPECT_EQ(r.lm->Game_Elements.Instruction_Text->text, "M1L1 step 0 page 0");
    // Being invisible is not enough: the canvases must also stop taking input, or hidden controls
    // could still be pressed behind the panel.
    for (auto* c : r.canvases) {
        EXPECT_EQ(c->alpha, 0.0f);
        EXPECT_FALSE(c->interactable);
        EXPECT_FALSE(c->blocksRaycasts);
    }

    // Sound is paused by hand so that the check after closing proves the panel resumes it. The
    // pause state is static and would otherwise outlive this test.
    engine::AudioListener::setPaused(true);
    // The only page is already on screen, so this call finds nothing left to show and closes the
    // panel.
    r.lm->ShowNextInstruction();
    EXPECT_FALSE(r.panelShown());
    EXPECT_TRUE(r.log.contains("Hiding"));
    EXPECT_TRUE(r.log.contains("LeveleManager_HideInGameInstruction_Event_Called"));
    EXPECT_FALSE(engine::AudioListener::paused());
    for (auto* c : r.canvases) {
        EXPECT_EQ(c->alpha, 1.0f);
        EXPECT_TRUE(c->interactable);
    }
}

TEST(InstructionPanel, SeveralPagesShowTheStripAndAreWalkedThroughInOrder) {
    Options o;
    o.modes[0][0].pages = 3;
    Rig r(o);
    r.runScaled(0.1);
    EXPECT_TRUE(r.pageStrip->activeSelf());
    EXPECT_TRUE(r.lm->Game_Elements.skipBtn->activeSelf());
    // A reference to the live string, so each check below reads the current page without fetching
    // it again.
    auto& text = r.lm->Game_Elements.Instruction_Text->text;
    EXPECT_EQ(text, "M1L1 step 0 page 0");
    r.lm->ShowNextInstruction();
    EXPECT_EQ(text, "M1L1 step 0 page 1");
    r.lm->ShowNextInstruction();
    EXPECT_EQ(text, "M1L1 step 0 page 2");
    EXPECT_TRUE(r.panelShown());
    r.lm->ShowNextInstruction();
    EXPECT_FALSE(r.panelShown());

    // Opened again, the list starts from its first page; the strip names each page.
    r.lm->ShowInGameInstruction({{"Patrol", "first"}, {"Controls", "second"}});
    // The first string of each pair is the page's name and the second its text, and both change
    // together on an advance.
    auto& name = r.lm->Game_Elements.Instruction_Name_Text->text;
    EXPECT_EQ(text, "first");
    EXPECT_EQ(name, "Patrol");
    r.lm->ShowNextInstruction();
    EXPECT_EQ(name, "Controls");
}

// The first list is left on its second page before the new one opens. A page index that was not
// reset would show "four" here.
TEST(InstructionPanel, OpeningANewListWhileOneIsShowingStartsItsFirstPage) {
    Rig r;
    r.lm->ShowInGameInstruction({{"a", "one"}, {"b", "two"}});
    r.lm->ShowNextInstruction();
    r.lm->ShowInGameInstruction({{"c", "three"}, {"d", "four"}});
    EXPECT_EQ(r.lm->Game_Elements.Instruction_Text->text, "three");
}

}  // namespace
