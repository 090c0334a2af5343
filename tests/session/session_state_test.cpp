// The session record's first values, seeding from the debug values, and the environment switch.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "session/game_manager.hpp"
#include "session/mode_enabler.hpp"
#include "support/log_capture.hpp"

using namespace patrol;

namespace {

TEST(GameManager, StartsWithTheDocumentedValuesAndIsOneRecordPerProcess) {
    engine::World world;
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.CurrentLevel, 1);
    EXPECT_FALSE(gm.GameStatus.has_value());
    EXPECT_EQ(gm.SessionStatus, 0);
    EXPECT_FALSE(gm.IsGameStart);
    EXPECT_EQ(gm.CurrentBike, 1);
    EXPECT_EQ(gm.CurrentGun, 1);
    EXPECT_EQ(gm.CurrentChracter, 1);
    EXPECT_TRUE(gm.isFirsttime);
    EXPECT_EQ(gm.currentMode, 1);
    EXPECT_FALSE(gm.isFire);
    EXPECT_EQ(gm.FreeModeCount, 1);
    gm.CurrentLevel = 7;
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 7);
    // Comparing addresses proves that both calls give the same object, not a copy with equal
    // values.
    EXPECT_EQ(&GameManager::Instance(), &gm);
}

TEST(GameManager, TheRecordSurvivesSceneLoads) {
    engine::World world;
    world.registerScene(2, "Gameplay", [](engine::Scene&) {});
    GameManager::Instance().currentMode = 5;
    world.loadSceneNow(2);
    world.loadScene(2);
    // loadScene is followed by a frame so that the requested load can take place, while
    // loadSceneNow needs none; the record has to outlive both kinds.
    world.runFrames(1);
    EXPECT_EQ(GameManager::Instance().currentMode, 5);
}

// The world must stay the first member: sea and city are created from it by their initialisers,
// and members are initialised in declaration order.
struct EnablerScene {
    engine::World world;
    engine::GameObject& sea = world.createObject("Sea");
    engine::GameObject& city = world.createObject("City");
    ModeEnabler* enabler = nullptr;

    void create(int mode, int level, int vehicle, int player) {
        // The batch holds back waking until endBatch. Without it the component would wake inside
        // addComponent and seed the session from its default debug values, before the arguments
        // were stored.
        world.beginBatch();
        auto& e = world.createObject("ModeEnabler").addComponent<ModeEnabler>();
        e.debugMode = mode;
        e.debugLevel = level;
        e.debugVehical = vehicle;
        e.debugPlayer = player;
        e.seaEnvierment = &sea;
        e.cityEnvierment = &city;
        world.endBatch();
        enabler = &e;
    }
};

TEST(ModeEnabler, OpenedWithoutTheMenusItSeedsTheSessionFromItsDebugValues) {
    testing_support::LogCapture log;
    EnablerScene s;
    s.create(3, 4, 2, 5);
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.SessionStatus, 1);
    EXPECT_EQ(gm.currentMode, 3);
    EXPECT_EQ(gm.CurrentLevel, 4);
    EXPECT_EQ(gm.CurrentBike, 2);
    EXPECT_EQ(gm.CurrentChracter, 5);
    EXPECT_TRUE(log.contains("Mode_Enabler_Start"));
}

TEST(ModeEnabler, DefaultDebugValuesPlayModeOneLevelOne) {
    EnablerScene s;
    // A session the menus never set up, holding other values than the defaults, so only the
    // seeding can bring them back to mode 1, level 1.
    GameManager& gm = GameManager::Instance();
    gm.currentMode = kJeepMode;
    gm.CurrentLevel = 7;
    gm.CurrentBike = 3;
    gm.CurrentChracter = 4;
    // Added outside a batch, so it wakes and seeds at once, and the checks below need no frame.
    s.world.createObject("ModeEnabler").addComponent<ModeEnabler>();  // its own default values
    EXPECT_EQ(gm.SessionStatus, 1);
    EXPECT_EQ(gm.currentMode, kBikeMode);
    EXPECT_EQ(gm.CurrentLevel, 1);
    EXPECT_EQ(gm.CurrentBike, 1);
    EXPECT_EQ(gm.CurrentChracter, 1);
}

TEST(ModeEnabler, AfterTheMenusTheChoicesStandAndOnlyTheFirstSeederCounts) {
    EnablerScene s;
    GameManager& gm = GameManager::Instance();
    // A status of 1 marks the session as already set up, so the 3, 4, 2, 5 passed to create must
    // leave mode 2 and level 9 alone.
    gm.SessionStatus = 1;
    gm.currentMode = 2;
    gm.CurrentLevel = 9;
    s.create(3, 4, 2, 5);
    EXPECT_EQ(gm.currentMode, 2);
    EXPECT_EQ(gm.CurrentLevel, 9);
    DebugSession second{5, 5, 5, 5};
    // Calling seed directly checks its return value: false means the session was already set and
    // nothing was taken from `second`.
    EXPECT_FALSE(second.seed(gm));
}

TEST(ModeEnabler, DogModeShowsTheSeaAndEveryOtherModeTheCity) {
    for (int mode = 1; mode <= patrol::kModeCount; ++mode) {
        // The scene is rebuilt for each mode because seeding happens once per session; an enabler
        // meeting a session already set up would ignore `mode`. Exactly one of the two objects is
        // expected to be active each time.
        EnablerScene s;
        s.create(mode, 1, 1, 1);
        EXPECT_EQ(s.sea.activeSelf(), mode == patrol::kDogMode) << "mode " << mode;
        EXPECT_EQ(s.city.activeSelf(), mode != patrol::kDogMode) << "mode " << mode;
    }
}

}  // namespace
