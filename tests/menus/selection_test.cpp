// Mode and level selection, the mode buttons that unlock by progress or by waiting, and the
// stars of the level buttons.
#include <gtest/gtest.h>

#include "menu_rig.hpp"
#include "menus/activate_mode_btn.hpp"
#include "menus/level_stars.hpp"
#include "menus/levels_handler.hpp"
#include "menus/return_to_levels.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scrollbar.hpp"

using namespace patrol;
using menu_test::active;
using menu_test::MenuRig;

namespace {

// Builds a level selection panel with twenty level buttons, six mode hovers and a scrollbar, wired
// to a `LevelsHandler`. The panel starts inactive so that a test can first change the save file or
// the handler's fields, then activate it, choose a mode and press Next. Scene 3 is a stub whose
// name, "GarageSelection", tells a test that a level was really started.
struct LevelsRig : MenuRig {
    LevelsHandler* handler = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Scrollbar* bar = nullptr;
    std::vector<engine::Button*> levelButtons;
    std::vector<engine::GameObject*> highlights;
    std::vector<engine::GameObject*> hovers;

    LevelsRig() {
        panels();
        panel = &object("Selection", false);
        auto& content = object("Content", true, panel);
        for (int n = 1; n <= 20; ++n) {
            auto& b = button("Level" + std::to_string(n), &content);
            levelButtons.push_back(&b);
            highlights.push_back(&object("Selected", false, &b.gameObject()));
        }
        handler = &panel->addComponent<LevelsHandler>();
        handler->content = &content.transform();
        handler->chapterSelection = &object("Modes", true, panel);
        handler->levelSelection = &object("Levels", false, panel);
        bar = &object("Bar", true, panel).addComponent<engine::Scrollbar>();
        handler->levelBar = bar;
        auto& mode1 = button("Mode1", panel);
        for (int m = 1; m <= 6; ++m) {
            hovers.push_back(&object("Hover" + std::to_string(m), false, panel));
            handler->modeHovers.emplace_back(hovers.back());
        }
        LevelsHandler* h = handler;
        mode1.onClick.addListener([h] { h->ModeSelection(1); });
        handler->mode1Btn = &mode1;
        world.registerScene(1, "Menu & selections", [](engine::Scene&) {});
        world.registerScene(3, "GarageSelection", [](engine::Scene& s) { s.createObject("Garage"); });
    }
    // Gives a count only, not which buttons are open, so the progress test also checks the last
    // one by index.
    int pressable() const {
        int n = 0;
        for (auto* b : levelButtons) n += b->isInteractable() ? 1 : 0;
        return n;
    }
    // Modes count from 1 but chapters from 0: mode 3 writes `chapters[2]`. `editSave` changes both
    // the file and the data held in memory, so the two agree whichever is read.
    void unlockLevels(int mode, int u) {
        editSave([&](GameData& d) { (*d.chapters)[static_cast<size_t>(mode - 1)]->unlockLevels = u; });
    }
};

// One row of the progress table: the unlocked level written to the save, the number of buttons
// expected open, and the scrollbar value expected. The value rises by 0.33 for each further group
// of five levels, so levels 6 to 10 expect 0.33.
struct ProgressCase {
    const char* name;
    int unlockLevels;
    int pressable;
    float scroll;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelListProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST(LevelButtonsLook, ALevelNotOpenShowsItsLockAndTheOpenLevelNotWonHasFaintStars) {
    LevelsRig r;
    std::vector<engine::GameObject*> locks;
    std::vector<engine::Image*> stars;
    for (engine::Button* b : r.levelButtons) {
        // Locks start inactive, so one found active later was switched on by the handler.
        locks.push_back(&r.object("Lock", false, &b->gameObject()));
        auto& row = r.object("Stars", true, &b->gameObject());
        stars.push_back(&r.object("Star0", true, &row).addComponent<engine::Image>());
    }
    r.unlockLevels(1, 3);  // levels 1 and 2 won, 3 open
    r.panel->setActive(true);
    r.handler->ModeSelection(1);
    r.handler->ModeSelectionNextBtnClicked();
    for (size_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i + 1);
        // `i` counts from 0: with level 3 open, indices 3 to 19, levels 4 to 20, show a lock.
        EXPECT_EQ(locks[i]->activeSelf(), i >= 3);
        if (i < 3) {
            // Index 2 is level 3, open but not won, so its star must have an alpha below 0.5,
            // while levels 1 and 2 stay at or above it. Stars of locked levels are not checked.
            EXPECT_EQ(stars[i]->color.a < 0.5f, i == 2) << "faint only for the level not won";
        }
    }
}

TEST_P(LevelListProgress, OpensTheUnlockedLevelsHighlightsTheLastAndScrollsToIt) {
    const ProgressCase& c = GetParam();
    LevelsRig r;
    // Progress goes to mode 2 alone, so a list opened from another mode's chapter would fail the
    // higher cases.
    r.unlockLevels(2, c.unlockLevels);
    r.panel->setActive(true);
    r.handler->ModeSelection(2);
    r.handler->ModeSelectionNextBtnClicked();
    EXPECT_TRUE(active(r.handler->levelSelection));
    EXPECT_FALSE(active(r.handler->chapterSelection));
    EXPECT_EQ(r.pressable(), c.pressable);
    EXPECT_TRUE(r.levelButtons[static_cast<size_t>(c.pressable - 1)]->isInteractable());
    EXPECT_EQ(r.handler->selectedLevel, c.unlockLevels);
    // Exactly one highlight may be on: for unlocked level 6 that is index 5.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(r.highlights[static_cast<size_t>(i)]->activeSelf(), i == c.unlockLevels - 1);
    EXPECT_FLOAT_EQ(r.bar->value(), c.scroll);
}

// The cases sit on both sides of each scroll step: 5 and 6, 10 and 11, 15 and 16, plus the two
// ends of the list.
INSTANTIATE_TEST_SUITE_P(
    UnlockLevels, LevelListProgress,
    ::testing::Values(ProgressCase{"One", 1, 1, 0.0f}, ProgressCase{"Five", 5, 5, 0.0f},
                      ProgressCase{"Six", 6, 6, 0.33f}, ProgressCase{"Ten", 10, 10, 0.33f},
                      ProgressCase{"Eleven", 11, 11, 0.66f}, ProgressCase{"Fifteen", 15, 15, 0.66f},
                      ProgressCase{"Sixteen", 16, 16, 0.99f}, ProgressCase{"Twenty", 20, 20, 0.99f}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(LevelsHandler, TheDesignersSwitchOpensEveryLevelButLevelsTheBuildLacksStayShut) {
    LevelsRig r;
    r.handler->Locked = false;
    r.panel->setActive(true);
    r.handler->ModeSelectionNextBtnClicked();
    EXPECT_EQ(r.pressable(), 20);
    // Bike mode of this build has six levels: a save that opened level 9 offers level 6.
    r.handler->Locked = true;
    // Index 0 is mode 1. The limit of 6 wins over the 9 in the save, both for the open buttons and
    // for the level selected.
    r.handler->levelsPerMode[0] = 6;
    r.unlockLevels(1, 9);
    r.handler->ModeSelectionNextBtnClicked();
    EXPECT_EQ(r.pressable(), 6);
    EXPECT_EQ(r.handler->selectedLevel, 6);
    r.handler->OnLevelBtnClicked(8);
    r.handler->PlayLevel();
    // A scene change shows after a frame, so without this one the check below would pass even if
    // the garage had been asked for.
    r.world.runFrames(1);
    EXPECT_NE(r.world.activeScene().name(), "GarageSelection") << "a level this build lacks is not played";
}

TEST(LevelsHandler, OpeningThePanelTwiceKeepsOneEntryPerLevel) {
    LevelsRig r;
    r.panel->setActive(true);
    r.panel->setActive(false);
    r.panel->setActive(true);
    // The second activation must not collect the buttons again; appending would give 40.
    EXPECT_EQ(r.handler->LevelButtons.size(), 20u);
    EXPECT_EQ(r.handler->LevelButtonsSelected.size(), 20u);
}

TEST(LevelsHandler, OpeningSelectsModeOneAfterASecondAndAsksForAnAdvertAfterTwo) {
    LevelsRig r;
    // The toggle is static and outlives each rig, so an earlier test could leave it set.
    LevelsHandler::resetAdvertToggle();
    r.panel->setActive(true);
    r.world.runFor(0.95f);
    EXPECT_FALSE(r.hovers[0]->activeSelf());
    // Now 1.05 s after opening, just past the one-second default; the check before it stood at
    // 0.95 s.
    r.world.runFor(0.1f);
    EXPECT_EQ(r.session().currentMode, 1) << "the player chose nothing: mode 1";
    EXPECT_TRUE(r.hovers[0]->activeSelf());
    EXPECT_FALSE(LevelsHandler::advertToggle());
    // 2.05 s in all, just past the advert's two seconds.
    r.world.runFor(1.0f);
    EXPECT_TRUE(LevelsHandler::advertToggle()) << "the first request of a run goes to the second SDK";
    r.panel->setActive(false);
    r.panel->setActive(true);
    // Reopening starts the wait afresh, and the second request flips the toggle back to false.
    r.world.runFor(2.05f);
    EXPECT_FALSE(LevelsHandler::advertToggle());
}

// A mode chosen before the default comes stays chosen, and the level list opens from its
// progress, also when the panel is opened again.
TEST(LevelsHandler, AModeChosenInTheFirstSecondStaysChosen) {
    LevelsRig r;
    // Modes 1 and 3 get different progress so that the level selected below reveals which mode was
    // used.
    r.unlockLevels(1, 1);
    r.unlockLevels(3, 7);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        r.panel->setActive(true);
        r.world.runFor(0.3f);
        r.handler->ModeSelection(3);
        // Reaches 1.8 s, well past the moment when the default would have replaced mode 3.
        r.world.runFor(1.5f);
        EXPECT_EQ(r.session().currentMode, 3);
        EXPECT_TRUE(r.hovers[2]->activeSelf());
        EXPECT_FALSE(r.hovers[0]->activeSelf());
        r.handler->ModeSelectionNextBtnClicked();
        EXPECT_EQ(r.handler->selectedLevel, 7) << "mode 3's progress, not mode 1's";
        r.panel->setActive(false);
    }
}

// Free mode's areas, the city and the endless missions, are all open in its level list.
TEST(LevelsHandler, FreeModeOpensItsAreasWithTheCityChosen) {
    LevelsRig r;
    // Index 3 is mode 4. Both areas must open although the save's progress is left untouched.
    r.handler->levelsPerMode[3] = 2;
    r.panel->setActive(true);
    r.handler->ModeSelection(4);
    r.handler->ModeSelectionNextBtnClicked();
    EXPECT_TRUE(active(r.handler->levelSelection));
    EXPECT_EQ(r.pressable(), 2);
    EXPECT_EQ(r.handler->selectedLevel, 1);
    r.handler->OnLevelBtnClicked(2);
    r.handler->PlayLevel();
    EXPECT_EQ(r.session().CurrentLevel, 2);
    EXPECT_EQ(r.session().SessionStatus, 1);
    r.world.runFrames(1);
    EXPECT_EQ(r.world.activeScene().name(), "GarageSelection");
}

TEST(LevelsHandler, PlayHandsTheChosenLevelToTheGarageAndBackReturnsToTheMainMenu) {
    LevelsRig r;
    r.unlockLevels(1, 4);
    r.panel->setActive(true);
    r.handler->ModeSelectionNextBtnClicked();
    // Opening the list selects level 4 from the progress; clicking 2 shows that the player's
    // choice replaces it.
    r.handler->OnLevelBtnClicked(2);
    r.handler->PlayLevel();
    EXPECT_EQ(r.session().CurrentLevel, 2);
    r.world.runFrames(1);
    EXPECT_EQ(r.world.activeScene().name(), "GarageSelection");

    LevelsRig back;
    // Fetched only after `back` is built, because the test needs the switcher of that world while
    // `r` is still alive.
    AllSelectionHandler* h = AllSelectionHandler::Instance();
    h->HandelSelection(h->mainMenu, h->levelsSelection);
    back.handler->BackBtn();
    EXPECT_TRUE(active(h->mainMenu));
    EXPECT_FALSE(active(h->levelsSelection));
}

// --- Mode buttons -------------------------------------------------------------------------------
struct ModeButtonRig : MenuRig {
    // Members are initialised in declaration order, so `o` must come before the components and
    // children made on it. It starts inactive so that a test can set the rule and the save before
    // the button is first shown.
    engine::GameObject& o = object("ModeButton", false);
    engine::Button& b = o.addComponent<engine::Button>();
    engine::GameObject& look = object("Open", false, &o);
    engine::GameObject& spare = object("Hover", false, &o);
    engine::GameObject& lock = object("Lock", true, &o);
    engine::Text& countdown = text("Countdown");
    ActivateModeBtn& rule = o.addComponent<ActivateModeBtn>();
    ModeButtonRig() {
        // Starts shut, as do the inactive look and the active lock, so `unlocked()` turns true
        // only when all three have been changed.
        b.interactable = false;
        rule.text = &countdown;
    }
    bool unlocked() const { return b.interactable && look.activeSelf() && !lock.activeSelf(); }
};

TEST(ActivateModeBtn, AProgressButtonOpensOnceTheOtherModeHasEnoughLevels) {
    ModeButtonRig r;
    r.rule.dependedonMode = 2;
    r.rule.unlockAfter = 9;
    // One level short of the nine required; the second half of the test writes exactly 9, which is
    // enough.
    r.editSave([](GameData& d) { (*d.chapters)[1]->unlockLevels = 8; });
    r.o.setActive(true);
    EXPECT_FALSE(r.unlocked());
    // The button is hidden and shown again so that the rule looks at the changed save.
    r.o.setActive(false);
    r.editSave([](GameData& d) { (*d.chapters)[1]->unlockLevels = 9; });
    r.o.setActive(true);
    EXPECT_TRUE(r.unlocked());
}

TEST(ActivateModeBtn, ATimedButtonCountsDownFifteenMinutesFromItsFirstView) {
    ModeButtonRig r;
    r.rule.IsTimeBase = true;
    r.prefs().setInt("continuesDaysPlaying", 3);
    r.o.setActive(true);  // first seen at 10:00:00
    r.world.runFrames(1);
    // The countdown reads one second less than the time left: 14:59 at the first view, and 00:01
    // at 10:14:58, when two seconds remain.
    EXPECT_EQ(r.countdown.text, "UNLOCK AFTER \n <color=red> 00:14:59</color>");
    EXPECT_EQ(r.prefs().getInt("ModeUnlock"), 1);
    EXPECT_EQ(r.prefs().getInt("olddatehour1"), 10);
    EXPECT_EQ(r.prefs().getInt("continuesDaysPlaying1"), 4);
    r.clock().set({2026, 3, 10, 10, 14, 58});
    r.world.runFrames(1);
    EXPECT_EQ(r.countdown.text, "UNLOCK AFTER \n <color=red> 00:00:01</color>");
    EXPECT_FALSE(r.unlocked());
    r.clock().set({2026, 3, 10, 10, 15, 0});
    r.world.runFrames(1);
    EXPECT_EQ(r.prefs().getInt("ModeUnlock"), 2);
    // The frame at 10:15:00 stores the unlocked state as 2; another frame is allowed before the
    // button itself must look open.
    r.world.runFrames(1);
    EXPECT_TRUE(r.unlocked());
}

TEST(ActivateModeBtn, ATimedButtonSeenAgainAnHourLaterIsOpenNotFiveMinutesIntoTheWait) {
    ModeButtonRig r;
    r.rule.IsTimeBase = true;
    r.o.setActive(true);
    r.world.runFrames(1);
    r.o.setActive(false);
    r.clock().set({2026, 3, 10, 11, 5, 0});  // the minutes alone would read 5
    r.o.setActive(true);
    r.world.runFrames(2);
    EXPECT_TRUE(r.unlocked());
    // Once open it stays open, whatever the clock says later.
    r.clock().set({2026, 3, 10, 10, 0, 0});
    // The clock is back at the moment of the first view, where a fresh calculation would give the
    // full wait again. The button must open from its remembered state instead.
    r.o.setActive(false);
    r.o.setActive(true);
    r.world.runFrames(1);
    EXPECT_TRUE(r.unlocked());
}

TEST(LevelStars, ShowTheStarsOfPressableLevelsOnly) {
    MenuRig r;
    auto& open = r.button("Open");
    auto& shut = r.button("Shut");
    shut.interactable = false;
    auto& openStars = r.object("Stars", true, &open.gameObject());
    auto& shutStars = r.object("Stars", true, &shut.gameObject());
    // Both stars start active, so the hidden one was switched off by its row's component, which
    // goes by the button above it.
    auto& a = r.object("Star", true, &openStars);
    auto& b = r.object("Star", true, &shutStars);
    openStars.addComponent<LevelStars>();
    shutStars.addComponent<LevelStars>();
    r.world.runFrames(1);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
}

}  // namespace

namespace {

TEST(ReturnToLevels, OpensTheSelectionOnceTheMainMenuIsUpAndOnlyWhenAsked) {
    MenuRig r;
    AllSelectionHandler& h = r.panels();
    auto& returner = r.object("Return").addComponent<ReturnToLevels>();
    r.world.runFrames(2);
    EXPECT_FALSE(active(h.levelsSelection)) << "not asked: the menu opens as it is";
    EXPECT_FALSE(returner.enabled());

    MenuRig again;
    AllSelectionHandler& h2 = again.panels();
    // The request is tied to a world and made before the component exists, so it has to be kept
    // until the component looks for it.
    ReturnToLevels::request(again.world);
    auto& waiting = again.object("Return").addComponent<ReturnToLevels>();
    // `panels()` leaves the main menu inactive, so the component must stay enabled and keep the
    // request rather than give up.
    again.world.runFrames(2);
    EXPECT_TRUE(waiting.enabled()) << "the main menu is not up yet (the introduction plays)";
    EXPECT_TRUE(ReturnToLevels::requested(again.world));
    h2.mainMenu->setActive(true);
    // One frame with the main menu up swaps the panels and uses up the request, so a later return
    // does not open the levels again unasked.
    again.world.runFrames(1);
    EXPECT_FALSE(active(h2.mainMenu));
    EXPECT_TRUE(active(h2.levelsSelection));
    EXPECT_FALSE(ReturnToLevels::requested(again.world));
}

}  // namespace
