// How a level ends: the timer, the result sequence and its timings, the reward and unlock in the
// save file, pause and resume, leaving the level, and the kill feedback and switches.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/audio/audio_listener.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "session/pref_keys.hpp"
#include "support/case_name.hpp"
#include "support/game/level_rig.hpp"
#include "vehicles/police_lights.hpp"

namespace {

using Options = game_fixture::LevelRigOptions;
using Rig = game_fixture::LevelRig;
using patrol::GameData;
using patrol::LevelManager;
using patrol::SaveLoadManager;

// ---------------------------------------------------------------------------------------------
// Timer.
struct TimerTextCase {
    int seconds;
    const char* text;
};

class TimerText : public ::testing::TestWithParam<TimerTextCase> {};

// The minutes don't roll over into hours, so 6000 seconds reads 6000 / 60 = "100:00". For a
// negative count the sign is placed in front of the two padded digits: -1 gives "00:-01".
TEST_P(TimerText, ShowsMinutesAndSecondsWithTwoDigitsEach) {
    EXPECT_EQ(LevelManager::timerText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(LevelTimer, TimerText,
                         ::testing::Values(TimerTextCase{75, "01:15"}, TimerTextCase{5, "00:05"},
                                           TimerTextCase{0, "00:00"}, TimerTextCase{60, "01:00"},
                                           TimerTextCase{3599, "59:59"}, TimerTextCase{6000, "100:00"},
                                           TimerTextCase{-1, "00:-01"}),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign is spelled out: -1 becomes "Minus1Seconds".
                             const int s = p.param.seconds;
                             return (s < 0 ? "Minus" + std::to_string(-s) : std::to_string(s)) + "Seconds";
                         });

// Sets the limit on the first level of the first mode, which is the level a rig plays when mode
// and level are left at their defaults. A test that selects another level would run without this
// limit.
Options timedLevel(float seconds) {
    Options o;
    o.modes[0][0].timed = true;
    o.modes[0][0].time = seconds;
    return o;
}

// The text shows the whole seconds left, rounded down, so one frame into a 20 s limit it already
// reads "00:19". The loss comes when the text reaches "00:00", with almost a second of the limit
// left.
TEST(LevelTimer, ALevelRunningOutOfTimeIsLostAndTheFailurePanelFollowsAfterPointSevenSixSeconds) {
    Rig r(timedLevel(20.0f));
    r.world.runFrames(1);
    // Held by reference, so each later comparison reads the text as it stands at that moment.
    const auto& text = r.lm->Game_Elements.Timer_Bar->text;
    EXPECT_EQ(text, "00:19");
    EXPECT_FALSE(r.lm->SFX_Elements.CoundDownSFX->activeSelf());
    r.runScaled(4.0);
    EXPECT_EQ(text, "00:15");
    EXPECT_TRUE(r.lm->SFX_Elements.CoundDownSFX->activeSelf());

    // One frame and 4 s have passed, leaving just under 16 s. The loss arrives 15 s later, about
    // 19 s into the level, because the remaining time has then dropped below one second. The
    // countdown sound has to be off again by then.
    const double lostAfter = r.runUntil([&] { return r.gm().isLost(); }, 30.0);
    EXPECT_NEAR(lostAfter, 15.0, 0.05);
    EXPECT_EQ(text, "00:00");
    EXPECT_FALSE(r.lm->SFX_Elements.CoundDownSFX->activeSelf());
    EXPECT_TRUE(r.log.contains("LeveleManager_OnLevelCheck_Event_Called"));

    // Measured from the loss and not from the start of the level; this is the delay between a
    // check and the reading of the outcome.
    const double panelAfter = r.runUntil([&] { return r.shown(r.lm->Game_Elements.LevelFailed); });
    EXPECT_NEAR(panelAfter, 0.76, 0.02);
    EXPECT_TRUE(r.sent("Mode_1_Level_Failed_1"));
    EXPECT_FALSE(r.shown(r.lm->Game_Elements.LevelComplete));
    // The timer stopped with the result.
    r.runScaled(3.0);
    EXPECT_EQ(text, "00:00");
}

// 10 s less 6.5 s leaves 3.5 s, shown as "00:03". The 5.5 s run after the win are longer than
// that, so a timer that kept counting would reach zero and report a loss on a level already won.
TEST(LevelTimer, ALevelWonWithThreeSecondsLeftKeepsShowingThemAndIsWon) {
    Rig r(timedLevel(10.0f));
    r.runScaled(6.5);
    EXPECT_EQ(r.lm->Game_Elements.Timer_Bar->text, "00:03");
    r.win();
    r.runScaled(0.5);
    EXPECT_EQ(r.lm->Game_Elements.Timer_Bar->text, "00:03");
    r.runScaled(5.0);
    EXPECT_EQ(r.lm->Game_Elements.Timer_Bar->text, "00:03");
    EXPECT_FALSE(r.gm().isLost());
    EXPECT_TRUE(r.shown(r.lm->Game_Elements.LevelComplete));
}

// The single frame takes the text from 30 to "00:29" before the pause. The world then runs on for
// 5 s with the time scale at zero, and none of that may be taken off the limit.
TEST(LevelTimer, TheTimerStopsWhileTheGameIsPaused) {
    Rig r(timedLevel(30.0f));
    r.world.runFrames(1);
    r.lm->PauseGame();
    r.world.runFor(5.0f);
    EXPECT_EQ(r.lm->Game_Elements.Timer_Bar->text, "00:29");
}

// Counting down from 2.5 in whole seconds gives 1.5, 0.5 and -0.5, which never equals zero. A loss
// that depended on hitting zero exactly would not come for such a limit.
TEST(LevelTimer, ALimitThatIsNotAWholeNumberOfSecondsStillRunsOut) {
    Rig r(timedLevel(2.5f));
    r.runScaled(3.5);
    EXPECT_TRUE(r.gm().isLost());
}

// ---------------------------------------------------------------------------------------------
// Result sequence.
TEST(LevelResult, ACheckWhileObjectivesRemainAndTheLevelIsNotLostDoesNothing) {
    Rig r;
    r.lm->OnLevelCheck();
    r.runScaled(5.0);
    // The first log line proves that the check was really called; the absence of the second shows
    // that it stopped before going on to the result.
    EXPECT_TRUE(r.log.contains("LeveleManager_OnLevelCheck_Event_Called"));
    EXPECT_FALSE(r.log.contains("LeveleManager_OnLevelStatus_Event_Called"));
    EXPECT_FALSE(r.lm->isComplete);
}

// The win plays its sound at once, the outcome is read 0.76 s later and brings up the banner, and
// the complete panel replaces the banner three seconds after that. The control canvases are hidden
// through their alpha while the banner stands and come back with the panel.
TEST(LevelResult, VictoryShowsTheBannerThenThePanelThreeRealSecondsLaterAndSendsTheEvent) {
    Options o;
    o.mode = 2;
    o.level = 3;
    Rig r(o);
    r.runScaled(0.5);
    auto* fx = r.lm->SFX_Elements.FXAudioSource.get();
    r.win();
    EXPECT_EQ(fx->oneShotCount(), 1);
    const double bannerAfter = r.runUntil([&] { return r.shown(r.lm->Victory); });
    EXPECT_NEAR(bannerAfter, 0.76, 0.02);
    EXPECT_TRUE(r.log.inOrder({"LeveleManager_Stop_All_Sounds_On_WinOrFail",
                               "LeveleManager_OnLevelStatus_Event_Called",
                               "LeveleManager_Update_Level_Event_Called"}));
    for (auto* c : r.canvases) EXPECT_EQ(c->alpha, 0.0f);

    // The banner's three seconds are real time: they pass while the game is paused.
    engine::Time::setTimeScale(0.0f);
    // 2.9 s and then another 0.15 s bracket the three-second wait: no panel at 2.9 s, panel at
    // 3.05 s.
    r.world.runFor(2.9f);
    EXPECT_FALSE(r.shown(r.lm->Game_Elements.LevelComplete));
    r.world.runFor(0.15f);
    EXPECT_TRUE(r.shown(r.lm->Game_Elements.LevelComplete));
    EXPECT_FALSE(r.shown(r.lm->Victory));
    for (auto* c : r.canvases) EXPECT_EQ(c->alpha, 1.0f);
    EXPECT_TRUE(r.sent("Mode_2_Level_Completed_3"));
    EXPECT_FALSE(r.sent("Mode_2_Level_Failed_3"));
    EXPECT_FALSE(r.lm->BgVoiceOver->activeSelf());
}

// The outcome is read about 0.76 s after the first check, not at the moment of the win. A loss at
// 0.4 s therefore still counts, and the victory branch with its level update must not run at all.
TEST(LevelResult, AFailureReportedBeforeTheOutcomeIsReadTurnsAWinIntoALoss) {
    Rig r;
    r.win();
    r.runScaled(0.4);
    r.lose();
    r.runScaled(1.0);
    EXPECT_TRUE(r.shown(r.lm->Game_Elements.LevelFailed));
    EXPECT_TRUE(r.sent("Mode_1_Level_Failed_1"));
    r.world.runFor(4.0f);
    EXPECT_FALSE(r.shown(r.lm->Game_Elements.LevelComplete));
    EXPECT_FALSE(r.sent("Mode_1_Level_Completed_1"));
    EXPECT_EQ(r.log.count("LeveleManager_Update_Level_Event_Called"), 0);
}

TEST(LevelResult, ASecondCheckWhileTheSequenceRunsShowsNoSecondResult) {
    Rig r;
    r.lose();
    // Two frames let the first sequence get under way, so the second loss meets a running sequence
    // and not one that is still to start.
    r.world.runFrames(2);
    r.lose();
    r.world.runFor(5.0f);
    // The number of failure events matters here, not just their presence, because a doubled
    // sequence would send the same event twice.
    int failed = 0;
    for (const auto& e : r.events()) failed += e == "Mode_1_Level_Failed_1" ? 1 : 0;
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(r.ads->count("bigBanner"), 1);
}

// The music source sits on an object of its own that the level manager is never told about, so the
// result has to find sources across the whole scene. The components are disabled, and the result
// sound's source is the exception, since it must still be heard.
TEST(LevelResult, TheResultSwitchesEverySoundOffButTheResultSound) {
    Rig r;
    auto& music = r.make("Music").addComponent<engine::AudioSource>();
    r.world.runFrames(1);
    r.lose();
    EXPECT_FALSE(music.enabledSelf());
    EXPECT_FALSE(r.lm->enemyKilledVoiceOver->enabledSelf());
    EXPECT_TRUE(r.lm->SFX_Elements.FXAudioSource->enabledSelf());
}

TEST(LevelResult, AnOpenInstructionPanelIsClosedWhenTheLevelEnds) {
    Rig r;
    // The instruction panel needs a moment to open. The assertion guards the test: with no panel
    // open, the later check that it is closed would prove nothing.
    r.runScaled(0.1);
    ASSERT_TRUE(r.panelShown());
    r.lose();
    // 0.1 s is well before the 0.76 s at which the result panel appears, so the instructions are
    // closed by the check itself and don't wait for the result.
    r.runScaled(0.1);
    EXPECT_FALSE(r.panelShown());
    EXPECT_TRUE(r.log.contains("Level Status"));
}

// ---------------------------------------------------------------------------------------------
// Reward and unlock.
struct RewardCase {
    const char* name;
    // Mode and level count from 1, so the chapter index is mode - 1. The two unlock values are the
    // highest unlocked level of that chapter before and after the win.
    int mode, level, unlockBefore, unlockAfter;
};

class Reward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(Reward, AWinPaysFiveHundredCoinsAndUnlocksTheNextLevelOnlyFromTheHighestUnlockedOne) {
    const RewardCase& c = GetParam();
    Options o;
    o.mode = c.mode;
    o.level = c.level;
    // Gives the mode all 20 levels. With shorter content the played level could be the last one,
    // and a win there unlocks nothing.
    o.modes[static_cast<size_t>(c.mode - 1)].resize(20);
    Rig r(o);
    // Progress written elsewhere after the scene started must survive: the reward reloads first.
    GameData saved = *SaveLoadManager::LoadData();
    // An odd starting amount, so that a reward added to a stale copy of the record would give a
    // different sum than 1734.
    saved.coins = 1234;
    (*saved.chapters)[static_cast<size_t>(c.mode - 1)]->unlockLevels = c.unlockBefore;
    ASSERT_TRUE(SaveLoadManager::SaveDate(saved));

    r.win();
    r.runScaled(1.0);
    GameData after = *SaveLoadManager::LoadData();
    EXPECT_EQ(after.coins, 1234 + 500);
    EXPECT_EQ((*after.chapters)[static_cast<size_t>(c.mode - 1)]->unlockLevels, c.unlockAfter);
    // Only the played mode's chapter may change; the others are compared whole with what was saved
    // before the win.
    for (size_t ch = 0; ch < after.chapters->size(); ++ch) {
        if (static_cast<int>(ch) != c.mode - 1) {
            EXPECT_EQ((*after.chapters)[ch], (*saved.chapters)[ch]) << ch;
        }
    }
    // The record held in memory has to match the file after the reward, or a later save from
    // memory would undo it.
    EXPECT_EQ(patrol::DataHandler::Instance()->Data, after);
}

// The next level opens only when the played level equals the highest unlocked one and isn't the
// last. Level 3 with 3 unlocked gives 4; level 3 with 7 unlocked stays at 7; level 6 with 4
// unlocked stays at 4.
INSTANTIATE_TEST_SUITE_P(LevelResult, Reward,
                         ::testing::Values(RewardCase{"HighestUnlockedUnlocksTheNext", 2, 3, 3, 4},
                                           RewardCase{"ReplayingAnEarlierLevelOnlyPays", 2, 3, 7, 7},
                                           RewardCase{"TheLastLevelUnlocksNothing", 1, 20, 20, 20},
                                           RewardCase{"FirstLevelOfBikeMode", 1, 1, 1, 2},
                                           RewardCase{"ALevelBeyondTheUnlockedOnesUnlocksNothing", 5, 6, 4,
                                                      4}),
                         testing_support::caseName<RewardCase>);

// With no record holder there is nothing to add the coins to. The result sequence must still run
// to its panel and event, and it must not create a save file on the way.
TEST(LevelResult, WithoutARecordHolderTheVictoryPaysNothingAndIsStillShown) {
    Options o;
    o.dataHandler = false;
    Rig r(o);
    r.win();
    r.world.runFor(4.0f);
    EXPECT_TRUE(r.shown(r.lm->Game_Elements.LevelComplete));
    EXPECT_TRUE(r.sent("Mode_1_Level_Completed_1"));
    EXPECT_FALSE(SaveLoadManager::LoadData().has_value());
}

TEST(LevelResult, AMissingSaveFileIsNotMadeUpByTheReward) {
    Rig r;
    const std::string path = SaveLoadManager::workOutDataPath() + "/GameData";
    // Both the save and its .bak copy are removed, so loading has neither to read. The reward must
    // then be dropped with a log line instead of writing a fresh record that holds nothing but the
    // 500 coins.
    std::remove(path.c_str());
    std::remove((path + ".bak").c_str());
    r.win();
    r.world.runFor(4.0f);
    EXPECT_TRUE(r.log.contains("the reward of level 1 is not saved"));
    EXPECT_FALSE(SaveLoadManager::LoadData().has_value());
    EXPECT_TRUE(r.shown(r.lm->Game_Elements.LevelComplete));
}

// ---------------------------------------------------------------------------------------------
// The result panels' lines: the coins won and the reason of a loss.
Options withResultLines(Options o = {}) {
    // Replaces any callback already set in the options passed in. The lambda works on the rig it
    // is given and captures nothing, so the returned options can be copied and outlive this call.
    o.configure = [](Rig& r) {
        r.lm->coinsWonLine =
            &r.make("CoinsWon", r.lm->Game_Elements.LevelComplete.get(), false).addComponent<engine::Text>();
        r.lm->lossReasonLine =
            &r.make("Reason", r.lm->Game_Elements.LevelFailed.get(), false).addComponent<engine::Text>();
    };
    return o;
}

TEST(ResultLines, TheCompletePanelShowsTheCoinsTheSaveReceived) {
    Rig r(withResultLines());
    GameData saved = *SaveLoadManager::LoadData();
    saved.coins = 250;
    ASSERT_TRUE(SaveLoadManager::SaveDate(saved));
    r.win();
    r.world.runFor(4.0f);
    ASSERT_TRUE(r.shown(r.lm->Game_Elements.LevelComplete));
    // The reward is measured as the difference in the file, and the panel is compared with that,
    // so the text can't promise coins the save never got.
    const int received = SaveLoadManager::LoadData()->coins - saved.coins;
    EXPECT_EQ(received, 500);
    EXPECT_EQ(r.lm->coinsWon(), received);
    EXPECT_TRUE(r.lm->coinsWonLine->gameObject().activeInHierarchy());
    EXPECT_EQ(r.lm->coinsWonLine->text, "+" + std::to_string(received));
    EXPECT_TRUE(r.log.contains("Level complete: +500 coins"));
}

// Two ways to save nothing: no record holder at all, and a holder whose save file is gone. In both
// the panel appears but the coins line stays switched off, so it doesn't read "+0".
TEST(ResultLines, AVictoryThatSavedNothingShowsNoCoinsWon) {
    for (const bool holder : {false, true}) {
        Options o = withResultLines();
        o.dataHandler = holder;
        Rig r(o);
        if (holder) {  // a holder, but no save file to add the reward to
            const std::string path = SaveLoadManager::workOutDataPath() + "/GameData";
            std::remove(path.c_str());
            std::remove((path + ".bak").c_str());
        }
        r.win();
        r.world.runFor(4.0f);
        ASSERT_TRUE(r.shown(r.lm->Game_Elements.LevelComplete)) << holder;
        EXPECT_EQ(r.lm->coinsWon(), 0) << holder;
        EXPECT_FALSE(r.lm->coinsWonLine->gameObject().activeSelf()) << holder;
    }
}

TEST(ResultLines, TheFailedPanelSaysWhyAndTheFirstReasonStands) {
    Rig r(withResultLines());
    // Status, reason and check are set one by one here because lose() gives no reason, and the
    // reason has to be in place before the check starts the sequence.
    r.gm().GameStatus = patrol::GameManager::kLoose;
    r.lm->ReportLoss(patrol::LossReason::FellInWater);
    r.lm->OnLevelCheck();
    r.lm->ReportLoss(patrol::LossReason::PlayerKilled);  // drowned, then the body counted as dead
    r.lm->OnLevelCheck();
    r.runScaled(1.0);
    ASSERT_TRUE(r.shown(r.lm->Game_Elements.LevelFailed));
    EXPECT_TRUE(r.lm->lossReasonLine->gameObject().activeSelf());
    EXPECT_EQ(r.lm->lossReasonLine->text, "You fell into the water");
    // A count of one shows that the second check didn't report the loss again, and the later
    // reason must not reach the log either.
    EXPECT_EQ(r.log.count("Level failed: You fell into the water"), 1);
    EXPECT_FALSE(r.log.contains("You were killed"));
}

// Combines both helpers: a 3 s limit on the first level and the two result lines. The loss and the
// panel delay together fit well inside the 10 s allowed.
TEST(ResultLines, TheTimerReportsTimeIsUp) {
    Options o = withResultLines(timedLevel(3.0f));
    Rig r(o);
    r.runUntil([&] { return r.shown(r.lm->Game_Elements.LevelFailed); }, 10.0);
    EXPECT_EQ(r.lm->lossReason(), patrol::LossReason::TimeUp);
    EXPECT_EQ(r.lm->lossReasonLine->text, "Time is up");
}

TEST(ResultLines, ALossWithNoReasonGivenShowsTheTitleAlone) {
    Rig r(withResultLines());
    r.lose();
    r.runScaled(1.0);
    ASSERT_TRUE(r.shown(r.lm->Game_Elements.LevelFailed));
    // The line's object is switched off, not just left empty, when no reason was reported.
    EXPECT_FALSE(r.lm->lossReasonLine->gameObject().activeSelf());
    EXPECT_FALSE(r.log.contains("Level failed:"));
}

// ---------------------------------------------------------------------------------------------
// Adverts and pause.
TEST(Pause, PausingStopsTimeAndAudioShowsTheBannerAtOnceAndAnInterstitialTwoRealSecondsLater) {
    Rig r;
    r.world.runFrames(1);
    // Drops the advert calls made while the level started, so the lists below can be compared
    // exactly.
    r.ads->calls.clear();
    r.lm->PauseGame();
    EXPECT_TRUE(r.log.contains("LeveleManager_PasueGame_Event_Called"));
    EXPECT_TRUE(r.sent("Game_Paused"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::paused());
    EXPECT_EQ(r.ads->calls, std::vector<std::string>{"bigBanner"});

    // The interstitial's two seconds run from the pause. One second passes paused, then 0.9 s
    // resumed makes 1.9 s with no advert, and 0.15 s more makes 2.05 s with one. Resuming hides
    // the banner but doesn't cancel the wait.
    r.world.runFor(1.0f);
    r.lm->ResumeGame();  // the interstitial still comes
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::paused());
    EXPECT_EQ(r.ads->calls, (std::vector<std::string>{"bigBanner", "hideBigBanner"}));
    r.world.runFor(0.9f);
    EXPECT_EQ(r.ads->count("interstitial"), 0);
    r.world.runFor(0.15f);
    EXPECT_EQ(r.ads->count("interstitial"), 1);
}

// ---------------------------------------------------------------------------------------------
// Leaving the level.
struct NextCase {
    int level;
    // Scene 1 is the menu and scene 2 is the level scene, which is loaded for each level;
    // CurrentLevel decides which level it plays.
    int expectScene;
    int expectLevel;
    bool loadingScreen;
};

class NextLevel : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextLevel, AfterEveryFifthLevelNextGoesToTheMenuOtherwiseToTheFollowingLevel) {
    const NextCase& c = GetParam();
    Options o;
    o.level = c.level;
    // With 20 levels present, a stop at 5 or 10 can come only from the rule of five and not from
    // the content running out.
    o.modes[0].resize(20);
    Rig r(o);
    r.world.runFrames(1);
    r.lm->NextLevel();
    // The level number moves on at the press, while the scene loads a second later. It is checked
    // again after the load to show that nothing changes it in between.
    EXPECT_EQ(r.gm().CurrentLevel, c.expectLevel);
    EXPECT_EQ(r.shown(r.lm->Game_Elements.LoadingScreen), c.loadingScreen);
    // 0.9 s shows no load and 1.1 s shows one, which brackets the delay of one second.
    r.world.runFor(0.9f);
    EXPECT_TRUE(r.loads.empty());
    r.world.runFor(0.2f);
    EXPECT_EQ(r.loads, std::vector<int>{c.expectScene});
    EXPECT_TRUE(r.log.contains("New_Scene_Loading_from_LevelManager___" + std::to_string(c.expectScene)));
    EXPECT_EQ(r.gm().CurrentLevel, c.expectLevel);
}

// From 4 the game goes on to 5 behind the loading screen. From 5, 10 and 20 it goes to the menu
// without that screen, and the level number stays where it was.
INSTANTIATE_TEST_SUITE_P(LeavingTheLevel, NextLevel,
                         ::testing::Values(NextCase{4, 2, 5, true}, NextCase{5, 1, 5, false},
                                           NextCase{10, 1, 10, false}, NextCase{11, 2, 12, true},
                                           NextCase{19, 2, 20, true}, NextCase{20, 1, 20, false}),
                         [](const auto& p) { return "FromLevel" + std::to_string(p.param.level); });

// A mode's content may hold fewer than 20 levels: its last level is the end of the mode, like
// level 20. Next goes back to the menus and the win unlocks nothing past it.
struct LastLevelCase {
    const char* name;
    int levels;  // in the mode's content
    int level;   // played
    int expectScene;
    int expectLevel;
    int expectUnlock;  // after winning with the played level the highest unlocked one
};

// GoogleTest finds this overload through the argument's type and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const LastLevelCase& c, std::ostream* os) {
    *os << c.name;
}

class LastLevelOfTheContent : public ::testing::TestWithParam<LastLevelCase> {};

TEST_P(LastLevelOfTheContent, EndsTheModeLikeTheTwentiethLevel) {
    const LastLevelCase& c = GetParam();
    Options o;
    o.level = c.level;
    o.modes[0].resize(static_cast<size_t>(c.levels));
    Rig r(o);
    // Makes the played level the highest unlocked one, since a win unlocks the next level only
    // from there. Without this the unlock expectation would say nothing about the end of the
    // content.
    GameData saved = *SaveLoadManager::LoadData();
    (*saved.chapters)[0]->unlockLevels = c.level;
    ASSERT_TRUE(SaveLoadManager::SaveDate(saved));

    r.win();
    r.world.runFor(4.0f);
    ASSERT_TRUE(r.shown(r.lm->Game_Elements.LevelComplete));
    EXPECT_EQ((*SaveLoadManager::LoadData()->chapters)[0]->unlockLevels, c.expectUnlock);

    r.lm->NextLevel();
    r.world.runFor(1.1f);
    EXPECT_EQ(r.loads, std::vector<int>{c.expectScene});
    EXPECT_EQ(r.gm().CurrentLevel, c.expectLevel);
    // With 6 levels this looks for the start of level 7, which doesn't exist.
    EXPECT_FALSE(r.sent("Mode_1_Level_Started_" + std::to_string(c.levels + 1)));
}

// Where Next leads and what a win unlocks are separate rules. The fifth of six unlocks level 6 and
// yet returns to the menu, because five is a multiple of five; the sixth of six unlocks nothing
// and returns because the content ends.
INSTANTIATE_TEST_SUITE_P(LeavingTheLevel, LastLevelOfTheContent,
                         ::testing::Values(LastLevelCase{"SixthOfSixGoesToTheMenu", 6, 6, 1, 6, 6},
                                           LastLevelCase{"ThirdOfThreeGoesToTheMenu", 3, 3, 1, 3, 3},
                                           LastLevelCase{"FourthOfSixGoesOn", 6, 4, 2, 5, 5},
                                           LastLevelCase{"FifthOfSixStillStopsAtTheMenu", 6, 5, 1, 5, 6}),
                         testing_support::caseName<LastLevelCase>);

TEST(LeavingTheLevel, RetryReloadsTheSameLevelAndMainMenuLoadsTheMenuEvenFromAPause) {
    struct Case {
        // A pointer to the button's method, so that both buttons go through the same steps from
        // the same pause.
        void (LevelManager::*press)();
        int scene;
        const char* line;
    };
    for (const Case& c : {Case{&LevelManager::RetryLevel, 2, "LeveleManager_Retry_Event_Called"},
                          Case{&LevelManager::MainMenu, 1, "LeveleManager_MainMenu_Event_Called"}}) {
        Options o;
        o.level = 3;
        Rig r(o);
        r.world.runFrames(1);
        // The pause sets the time scale to zero. Each button has to put it back to 1, or the next
        // scene would start frozen.
        r.lm->PauseGame();
        r.ads->calls.clear();
        (r.lm->*c.press)();
        EXPECT_TRUE(r.log.contains(c.line));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(r.shown(r.lm->Game_Elements.LoadingScreen));
        EXPECT_EQ(r.ads->calls, std::vector<std::string>{"bigBanner"});
        r.world.runFor(1.05f);
        EXPECT_EQ(r.loads, std::vector<int>{c.scene});
        EXPECT_EQ(r.gm().CurrentLevel, 3);
        // The interstitial came 0.1 s after the press, before the scene went.
        EXPECT_EQ(r.ads->count("interstitial"), 1);
    }
}

// The pause flag belongs to the audio listener as a whole and not to the level, so it is read
// right after the press, before any frame runs or a scene loads.
TEST(LeavingTheLevel, RetryAndNextUnpauseTheAudioAndMainMenuLeavesItAsItWas) {
    struct Case {
        void (LevelManager::*press)();
        bool pausedAfter;
    };
    for (const Case& c : {Case{&LevelManager::RetryLevel, false}, Case{&LevelManager::NextLevel, false},
                          Case{&LevelManager::MainMenu, true}}) {
        Rig r;
        r.lm->PauseGame();
        (r.lm->*c.press)();
        EXPECT_EQ(engine::AudioListener::paused(), c.pausedAfter);
    }
}

TEST(LeavingTheLevel, ASecondTapOfNextDoesNotSkipALevel) {
    Options o;
    o.level = 2;
    Rig r(o);
    r.lm->NextLevel();
    // The second tap lands half a second in, before the load, when the level is already 3. A
    // second step would make it 4 and could queue another load.
    r.world.runFor(0.5f);
    r.lm->NextLevel();
    r.world.runFor(1.0f);
    EXPECT_EQ(r.gm().CurrentLevel, 3);
    EXPECT_EQ(r.loads, std::vector<int>{2});
}

// ---------------------------------------------------------------------------------------------
// Kill feedback and switches.
TEST(KillFeedback, FourKillsWithinTwoSecondsAndThreeSlotsShowThreeBadgesForTwoRealSeconds) {
    Rig r;
    // The badge shown for a kill is drawn at random, so a fixed seed keeps the run repeatable.
    engine::Random::seed(7);
    for (int k = 0; k < 4; ++k) {
        r.lm->ShowBadgeOnEnemyKill();
        // The kills fall at 0, 0.3, 0.6 and 0.9 s. All three slots are still showing at the
        // fourth, which finds no free one.
        r.world.runFor(0.3f);
    }
    int showing = 0;
    for (const auto& slot : r.lm->Badge) showing += slot->activeSelf() ? 1 : 0;
    EXPECT_EQ(showing, 3);
    // The badges are counted per kind in the preferences. Which kinds come up is random, so only
    // the sum is fixed: three, because the fourth kill showed no badge and must not be counted.
    int counted = 0;
    for (int a = 0; a < 3; ++a) {
        const int n = r.prefs().getInt(patrol::pref::badgeKey(a), 0);
        counted += n;
    }
    EXPECT_EQ(counted, 3);
    for (const auto& slot : r.lm->Badge) {
        const auto& sprite = slot->getComponent<engine::Image>()->sprite;
        ASSERT_NE(sprite, nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix "badge".
        EXPECT_EQ(sprite->name.rfind("badge", 0), 0u);
    }

    // Hidden after 2 s of real time, also while paused; the slot is then free again.
    engine::Time::setTimeScale(0.0f);
    r.world.runFor(1.2f);  // 2.4 s after the first badge, 1.8 s after the third
    EXPECT_FALSE(r.lm->Badge[0]->activeSelf());
    EXPECT_TRUE(r.lm->Badge[2]->activeSelf());
    r.world.runFor(1.0f);
    for (const auto& slot : r.lm->Badge) EXPECT_FALSE(slot->activeSelf());
    // Slots are filled from the first free one, so a kill after all have been hidden lands in slot
    // 0 again.
    r.lm->ShowBadgeOnEnemyKill();
    EXPECT_TRUE(r.lm->Badge[0]->activeSelf());
}

TEST(KillFeedback, TheVoiceOverPlaysOneClipAtATimeAndSilencesTheBackgroundVoice) {
    Rig r;
    r.world.runFrames(1);
    auto* voice = r.lm->enemyKilledVoiceOver.get();
    r.lm->PlayEnemyKilledVoiceOver();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FALSE(r.lm->BgVoiceOver->activeSelf());
    const auto first = voice->clip();
    ASSERT_NE(first, nullptr);
    r.world.runFor(0.5f);
    // Remembered so that the second call can be shown not to restart the clip: the position may
    // stay or advance but not fall back.
    const float position = voice->time();
    r.lm->PlayEnemyKilledVoiceOver();  // still playing: nothing changes
    EXPECT_EQ(voice->clip(), first);
    EXPECT_GE(voice->time(), position);
    r.world.runFor(0.7f);  // the 1 s clip ended
    EXPECT_FALSE(voice->isPlaying());
    r.lm->PlayEnemyKilledVoiceOver();
    EXPECT_TRUE(voice->isPlaying());
    // Once the clip has ended a new call starts from the beginning again.
    EXPECT_FLOAT_EQ(voice->time(), 0.0f);
}

TEST(Switches, AutoFireIsStoredAsOneOrZero) {
    Rig r;
    r.lm->AutoFire(true);
    // The default of -1 tells a value that was never stored apart from a stored 0.
    EXPECT_EQ(r.prefs().getInt("IsAutoFire", -1), 1);
    r.lm->AutoFire(false);
    EXPECT_EQ(r.prefs().getInt("IsAutoFire", -1), 0);
}

struct LightCase {
    const char* name;
    int mode;
    // Puts the lights component on a child of the vehicle, so the switch has to search below the
    // vehicle's own object.
    bool lightsOnChild;
    // False leaves the vehicle without any lights component.
    bool lights;
    std::vector<bool> expect;  // activeLight after each press; empty: untouched (stays true)
};

class PoliceLight : public ::testing::TestWithParam<LightCase> {};

TEST_P(PoliceLight, EachPressFlipsTheLightsOfThePoliceVehiclesOnly) {
    const LightCase& c = GetParam();
    Options o;
    o.mode = c.mode;
    // Filled in by the callback below through a reference, so it has to be declared before the rig
    // that runs the callback.
    patrol::PoliceLights* lights = nullptr;
    o.configure = [&](Rig& r) {
        auto& vehicle = r.make("PoliceCar");
        // The vehicle goes into the general list in each mode, and for boat and bike also into
        // that mode's own list. The bike case thus has a vehicle with lights in reach, and the
        // press must still leave them alone.
        r.lm->CurrentVehicals = {&vehicle};
        if (c.mode == patrol::kBoatMode) r.lm->speedBoat = {&vehicle};
        if (c.mode == patrol::kBikeMode) r.lm->Bike = {&vehicle};
        if (c.lights) {
            engine::GameObject& holder = c.lightsOnChild ? r.make("Lights", &vehicle) : vehicle;
            lights = &holder.addComponent<patrol::PoliceLights>();
        }
    };
    Rig r(o);
    for (size_t press = 0; press < 3; ++press) {
        r.lm->PoliceLightSwitch();
        if (lights == nullptr) continue;
        const bool expected = c.expect.empty() ? true : c.expect[press];
        EXPECT_EQ(lights->activeLight, expected) << "press " << press + 1;
    }
    // The value starts at 1 and flips along with the lights: three presses give 0, 1, 0. Where
    // there is nothing to switch, in bike mode or without lights, it stays at 1.
    EXPECT_EQ(r.lm->policeLightValue(), c.expect.empty() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, PoliceLight,
                         ::testing::Values(LightCase{"BoatMode", 2, false, true, {false, true, false}},
                                           LightCase{
                                               "JeepModeLightsOnAChild", 5, true, true, {false, true, false}},
                                           LightCase{"HeliMode", 6, false, true, {false, true, false}},
                                           LightCase{"BikeModeHasNoSwitch", 1, false, true, {}},
                                           LightCase{"AVehicleWithoutLights", 2, false, false, {}}),
                         testing_support::caseName<LightCase>);

}  // namespace

// Seconds are cut to whole ones and the minutes aren't padded, so 65.9 reads "1:05". A negative
// time is shown as zero. With no kills the kill and star parts are left out altogether.
TEST(VictoryFigures, TimeAlwaysKillsAndStarsWhenThereWereKills) {
    struct Case {
        double seconds;
        int kills, stars;
        const char* text;
    } cases[] = {
        {0.4, 0, 0, "Time 0:00"},
        {65.9, 0, 0, "Time 1:05"},
        {600.0, 4, 3, "Time 10:00    Kills 4\nStars 3: one for each kill, kept in your profile"},
        {-3.0, 0, 0, "Time 0:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(patrol::LevelManager::figuresText(c.seconds, c.kills, c.stars), c.text);
}
