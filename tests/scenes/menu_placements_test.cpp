// The small menu pieces where the shipped scenes put them: the big banner with the pause, result
// and loading panels, the promotional board and the terms link of the main menu, the ad test
// panel behind its developer switch, the loading bar of the gun screen and the garage's way back.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "services/ads_utility.hpp"
#include "session/developer_keys.hpp"
#include "session/game_mode.hpp"
#include "support/game/game_fixture.hpp"
#include "support/game/shipped_game.hpp"
#include "support/log_capture.hpp"

namespace {

using game_fixture::FakeAdManager;
using game_fixture::ShippedGame;

// Calls the button's click handler directly, so neither pointer input nor what lies over the
// button plays a part. The frame run afterwards lets the handler's effects reach the scene before
// the caller checks it. The path must name an object that carries a Button, since the component is
// used without a check.
void press(ShippedGame& game, const std::string& path) {
    game.at(path).getComponent<engine::Button>()->onClick.invoke();
    game.world.runFrames(1);
}

// A stand-in ad manager the facade forwards to for the test's length.
struct Ads {
    explicit Ads(engine::World& world) {
        auto& o = world.createObject("AdmobMediationManager");
        // The manager's object outlives scene loads, so the pointer kept here and the one handed
        // to the facade stay good if a test changes scene.
        world.dontDestroyOnLoad(o);
        manager = &o.addComponent<FakeAdManager>();
        patrol::AdsUtility::setBackend(manager);
    }
    // The facade's backend is static and would outlast the world that owns the manager. Declare
    // Ads after the game, so that it is destroyed first and clears the backend while the manager
    // still exists.
    ~Ads() { patrol::AdsUtility::setBackend(nullptr); }
    // Gives an empty string when nothing was recorded, so a missing call fails the comparison
    // instead of reading the back of an empty list.
    std::string last() const { return manager->calls.empty() ? "" : manager->calls.back(); }
    FakeAdManager* manager;
};

TEST(BigBannerPanels, ThePauseResultAndLoadingPanelsHoldTheBigBannerWhileShown) {
    engine::Log::setConsole(false);
    ShippedGame game(patrol::kBikeMode, 1);
    game.world.runFrames(2);
    engine::Log::setConsole(true);
    Ads ads(game.world);
    for (const char* panel :
         {"Panels/Pause", "Panels/LevelComplete", "Panels/LevelFailed", "Panels/Loading"}) {
        SCOPED_TRACE(panel);
        // With the record emptied, a panel that makes no call leaves last() empty. No frame runs
        // between the switches and the checks, so the calls must come from within setActive
        // itself.
        ads.manager->calls.clear();
        engine::GameObject& p = game.at(panel);
        p.setActive(true);
        EXPECT_EQ(ads.last(), "bigBanner") << "shown with the panel";
        p.setActive(false);
        EXPECT_EQ(ads.last(), "hideBigBanner") << "gone with it";
    }
}

// The game member is built before the constructor's body runs, so the body can already use its
// world. The preference is stored ahead of the scene load, so it is in place when the menu's
// objects start.
struct MainMenu : ::testing::Test {
    explicit MainMenu(bool adTest = false) {
        engine::Log::setConsole(false);
        if (adTest)
            game.world.service<engine::PreferenceStore>().setInt(patrol::pref::developer::adTestPanel.name,
                                                                 1);
        game.world.loadSceneNow(1);
        game.at("MenuCanvas").setActive(true);  // past the introduction
        game.world.runFrames(2);
        engine::Log::setConsole(true);
    }
    ShippedGame game{patrol::kBikeMode, 1};
};

TEST_F(MainMenu, ThePromoBoardTakesTurnsWithItsFacesAndOpensTheLinkOfTheOneOnShow) {
    auto& app = game.world.service<engine::Application>();
    ASSERT_TRUE(app.hasSettings());
    const auto& links = app.settings().links;
    const std::string board = "MenuCanvas/MainMenu/PromoBoard";
    EXPECT_TRUE(game.at(board + "/Front1").activeSelf());
    EXPECT_FALSE(game.at(board + "/Front2").activeSelf());
    press(game, board);
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(app.openedAddresses().empty());
    EXPECT_EQ(app.openedAddresses().back(), links.developerPage);
    // Long enough for the board to turn once: Front1 gives way to Back2, and the same press now
    // opens the store page instead of the developer page.
    game.world.runFor(15.2f);
    EXPECT_FALSE(game.at(board + "/Front1").activeSelf());
    EXPECT_TRUE(game.at(board + "/Back2").activeSelf());
    press(game, board);
    EXPECT_EQ(app.openedAddresses().back(), links.storePage);
    press(game, "MenuCanvas/MainMenu/Buttons/Terms");
    EXPECT_EQ(app.openedAddresses().back(), links.terms);
}

TEST_F(MainMenu, TheAdTestPanelIsNoPlayersWithoutTheDeveloperSwitch) {
    EXPECT_FALSE(game.at("MenuCanvas/MainMenu/AdTestButton").activeSelf());
    EXPECT_FALSE(game.at("MenuCanvas/MainMenu/AdTest").activeSelf());
}

struct DeveloperMenu : MainMenu {
    DeveloperMenu() : MainMenu(true) {}
};

TEST_F(DeveloperMenu, TheAdTestPanelOpensAndEachButtonMakesItsCall) {
    Ads ads(game.world);
    testing_support::LogCapture log;
    press(game, "MenuCanvas/MainMenu/AdTestButton");
    ASSERT_TRUE(game.at("MenuCanvas/MainMenu/AdTest").activeSelf());
    const std::string box = "MenuCanvas/MainMenu/AdTest/Box/";
    struct Case {
        const char* button;
        const char* call;
    };
    // Each press starts from an empty record and only the last call is compared, so ShowBanner
    // must end with "banner".
    for (const Case c : {Case{"ShowBanner", "banner"}, Case{"HideBanner", "hideBanner"},
                         Case{"HideBigBanner", "hideBigBanner"}, Case{"Interstitial", "interstitial"}}) {
        SCOPED_TRACE(c.button);
        ads.manager->calls.clear();
        press(game, box + c.button);
        EXPECT_EQ(ads.last(), c.call);
    }
    // This button is checked through the captured log, not the ad manager's record.
    press(game, box + "Analytics");
    EXPECT_TRUE(log.contains("Working_Well"));
    press(game, box + "Close");
    EXPECT_FALSE(game.at("MenuCanvas/MainMenu/AdTest").activeSelf());
}

TEST(GunScreenLoading, TheLoadingBarRunsUpWhenTheCoverShows) {
    ShippedGame game(patrol::kBikeMode, 1);
    game.world.loadSceneNow(3);
    game.world.runFrames(2);
    press(game, "GarageCanvas/VehicleSelection/Controls/Select");
    press(game, "GarageCanvas/CharacterSelection/Controls/Select");
    // Bound before the cover shows. It refers to the live component, so the later reads see the
    // current fill.
    const auto& fill = *game.at("GarageCanvas/GunSelection/Loading/Bar/Fill").getComponent<engine::Image>();
    press(game, "GarageCanvas/GunSelection/Controls/Select");
    // Read one frame after the press, as press() runs that frame itself.
    const float early = fill.fillAmount();
    game.world.runFor(0.5f);
    EXPECT_GT(fill.fillAmount(), early) << "it runs";
    EXPECT_GE(fill.fillAmount(), 0.3f);
}

TEST(GarageBack, TheVehicleScreensBackLoadsTheMenuSceneAtTheLevelList) {
    ShippedGame game(patrol::kBikeMode, 1);
    game.world.loadSceneNow(3);
    game.world.runFrames(2);
    press(game, "GarageCanvas/VehicleSelection/Controls/Back");
    game.world.runFrames(2);
    EXPECT_NE(game.world.find("MenuCanvas", true), nullptr) << "the menu scene is loaded";
    // The garage's canvas must be gone too, which shows that the menu scene replaced the garage
    // and was not added to it.
    EXPECT_EQ(game.world.find("GarageCanvas", true), nullptr);
}

}  // namespace
