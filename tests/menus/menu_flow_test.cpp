// The scene flow on the real first and menu scenes: consent, the loading bar, the main menu at
// its first showing and on the return, and the progress-at-risk dialogue.
#include <gtest/gtest.h>

#include "menus/all_selection_handler.hpp"
#include "menus/assets_loading_script.hpp"
#include "menus/main_menu_handler.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/ads/main_ad_sdk.hpp"
#include "platform/packages/analytics/analytics_client.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/slider.hpp"
#include "presentation/sound_manager.hpp"
#include "scenes/game_scenes.hpp"
#include "services/admob_mediation_manager.hpp"
#include "services/custom_analytics.hpp"
#include "session/data_handler.hpp"
#include "session/pref_keys.hpp"
#include "session/save_health.hpp"
#include "session/save_load_manager.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace {

using testing_support::LogCapture;

// Drives the first scene (build index 0) and the menu scene (index 1) in one world, over a scratch
// data directory and the game's own content. The constructor prepares the services before a scene
// is loaded; start() then loads the first scene, and a click on a consent button leads, once the
// loading bar has run, into the menu. The tests advance the world with runFor and runFrames and
// read the outcome from scene objects, services or the captured log. The disk test also sets a
// hook on a static class, which it has to clear itself.
class MenuFlow : public ::testing::Test {
protected:
    // loadSettings and registerGameScenes answer with an error text, so the empty string means
    // success. The data directory is set first, so that what is stored later goes to the scratch
    // directory.
    MenuFlow() {
        world.service<engine::DataDirectory>().setPath(dir.path());
        auto& app = world.service<engine::Application>();
        app.setContentDirectory(PC_SOURCE_DIR "/content");
        EXPECT_EQ(app.loadSettings(), "");
        world.service<engine::EventSystem>();
        EXPECT_EQ(patrol::registerGameScenes(world, PC_SOURCE_DIR "/content"), "");
        world.service<engine::MainAdSdk>().simulation().showSeconds = 0.0f;
        // The first-run introduction has its own tests.
        world.service<engine::PreferenceStore>().setInt(patrol::pref::Cutscene.name, 1);
    }
    // loadSceneNow takes effect at once, unlike loadScene, so the two frames already run in the
    // first scene.
    void start() {
        world.loadSceneNow(0);
        world.runFrames(2);
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The tests that go on
    // to the menu therefore assert inMenu() themselves.
    void click(const std::string& path) {
        engine::GameObject* o = world.find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->getComponent<engine::Button>()->click()) << path;
    }
    // For use while the first scene is loaded: the slider is looked up without a null check, and
    // the menu scene has taken its place once the bar is full.
    float bar() {
        return world.find("FirstCanvas/Loading/LoadingBar")->getComponent<engine::Slider>()->value();
    }
    bool inMenu() { return world.activeScene().buildIndex() == 1; }

    // Declared before the world, so it is destroyed after it and the directory outlasts everything
    // in the world.
    testing_support::ScratchDir dir;
    engine::World world;
};

TEST_F(MenuFlow, TheBarWaitsForConsentThenWaitsHalfASecondAndFillsByAStepEveryStep) {
    start();
    // Far longer than the whole fill takes, so a bar that did not wait for consent would show
    // here.
    world.runFor(3.0f);
    EXPECT_FLOAT_EQ(bar(), 0.1f);
    click("FirstCanvas/Consent/Dialog/Box/Yes");
    world.runFor(0.49f);
    EXPECT_FLOAT_EQ(bar(), 0.1f);
    // 0.45 s of 0.005 s steps after the half second: 90 steps.
    world.runFor(0.46f);
    // The expected value is 0.1 + 0.45 = 0.55; the tolerance of 0.02 allows for four steps more or
    // fewer, depending on where the frames fall.
    EXPECT_NEAR(bar(), 0.1f + 90 * 0.005f, 0.02f);
    EXPECT_FALSE(inMenu());
    // From 0.1 to a full bar is 180 steps, or 0.9 s. With the half second of waiting that makes
    // 1.4 s after consent, and this run ends at about 1.45 s.
    world.runFor(0.5f);
    EXPECT_TRUE(inMenu());
}

TEST_F(MenuFlow, TheMainMenuAsksForMusicAndAnInterstitialOnlyOnTheReturn) {
    // Started before the first scene, so the capture covers the whole first showing. It is not
    // emptied later, so the checks for absent lines have to come before the return.
    LogCapture log;
    start();
    click("FirstCanvas/Consent/Dialog/Box/Yes");
    world.runFor(2.0f);
    ASSERT_TRUE(inMenu());
    world.runFor(5.0f);  // adverts loaded by now
    auto& sdk = world.service<engine::MainAdSdk>();
    EXPECT_FALSE(sdk.isShowing());
    EXPECT_FALSE(log.contains("menu music requested"));
    EXPECT_FALSE(log.contains("AdsUtility: showAd(false)"));
    // Back from a level left paused, with the pointer locked and a finer physics step: the
    // scene is loaded afresh and the menu puts all of it back.
    world.clock().timeScale = 0.0f;
    world.clock().fixedDeltaTime = 0.01f;
    engine::AudioListener::setPaused(true);
    world.service<engine::Input>().setCursorLocked(true);
    world.service<engine::Input>().setCursorVisible(false);
    world.loadScene(1);
    world.runFrames(2);  // the load at the end of a frame, the menu shown on the next
    EXPECT_TRUE(log.contains("Main menu: menu music requested"));
    EXPECT_FLOAT_EQ(world.clock().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(world.clock().fixedDeltaTime, 0.02f);
    EXPECT_FALSE(engine::AudioListener::paused());
    EXPECT_FALSE(world.service<engine::Input>().cursorLocked());
    EXPECT_TRUE(world.service<engine::Input>().cursorVisible());
    EXPECT_EQ(world.service<engine::Application>().targetFrameRate(), 60);
    // Together with the next run this brackets the delay: no advert 1.9 s after the return, one on
    // screen by 2.1 s, so it comes about two seconds after the menu.
    world.runFor(1.9f);
    EXPECT_FALSE(sdk.isShowing());
    world.runFor(0.2f);
    ASSERT_TRUE(sdk.isShowing());
    EXPECT_EQ(sdk.showingAd()->kind(), engine::AdKind::Interstitial);
}

TEST_F(MenuFlow, TheObjectsOfTheRunSurviveLoadsAndTheCopiesOfALaterFirstSceneGo) {
    start();
    // The addresses are kept because a count of one would also hold if a later copy had replaced
    // the first object; comparing pointers shows that the original stayed.
    auto* records = patrol::DataHandler::Instance();
    auto* sound = patrol::SoundManager::Instance();
    auto* ads = patrol::AdmobMediationManager::Instance();
    ASSERT_TRUE(records && sound && ads);
    click("FirstCanvas/Consent/Dialog/Box/Yes");
    world.runFor(2.0f);
    ASSERT_TRUE(inMenu());
    world.loadScene(0);  // the first scene once more: its copies must remove themselves
    world.runFrames(3);
    EXPECT_EQ(world.findObjectsOfType<patrol::DataHandler>(true).size(), 1u);
    EXPECT_EQ(world.findObjectsOfType<patrol::SoundManager>(true).size(), 1u);
    EXPECT_EQ(world.findObjectsOfType<patrol::AdmobMediationManager>(true).size(), 1u);
    EXPECT_EQ(patrol::DataHandler::Instance(), records);
    EXPECT_EQ(patrol::SoundManager::Instance(), sound);
    EXPECT_EQ(patrol::AdmobMediationManager::Instance(), ads);
    EXPECT_TRUE(ads->is_initialized);
}

TEST_F(MenuFlow, PlaySwitchesTheMainMenuForTheModeSelection) {
    start();
    click("FirstCanvas/Consent/Dialog/Box/No");
    world.runFor(2.0f);
    ASSERT_TRUE(inMenu());
    // Begun only now, so that inOrder sees the lines of this click and none from the way to the
    // menu.
    LogCapture log;
    click("MenuCanvas/MainMenu/Buttons/Play");
    EXPECT_TRUE(log.inOrder({"Main_Menu_scene_Play_Btn_Clicked", "Mode_selection_Loading"}));
    EXPECT_FALSE(world.find("MenuCanvas/MainMenu", true)->activeSelf());
    EXPECT_TRUE(world.find("MenuCanvas/LevelsSelection", true)->activeSelf());
}

TEST_F(MenuFlow, WithANameConfirmedTheProfilePanelIsHiddenWheneverTheMainMenuShows) {
    start();
    click("FirstCanvas/Consent/Dialog/Box/Yes");
    world.runFor(2.0f);
    ASSERT_TRUE(inMenu());
    // The main menu's ProfilePanel is the profile's name entry; the card with the rank stays.
    engine::GameObject* profile = world.find("MenuCanvas/MainMenu/ProfilePanel/NamePanel", true);
    engine::GameObject* main = world.find("MenuCanvas/MainMenu", true);
    profile->setActive(true);
    // Hiding and showing the main menu again is what makes it decide about the name entry.
    // Changing the preference alone would not show in the panel.
    main->setActive(false);
    main->setActive(true);
    EXPECT_TRUE(profile->activeSelf());  // no name yet: left as it is
    world.service<engine::PreferenceStore>().setInt(patrol::pref::SetName.name, 1);
    main->setActive(false);
    main->setActive(true);
    EXPECT_FALSE(profile->activeSelf());
}

TEST_F(MenuFlow, AnalyticsThatAnswersWithAnErrorStaysOffAndSaysWhy) {
    // Set before start(), so that the check made on the way to the menu already meets the error.
    world.service<engine::AnalyticsClient>().setCheckStatus("missing dependency");
    LogCapture log;
    start();
    click("FirstCanvas/Consent/Dialog/Box/Yes");
    world.runFor(2.0f);
    EXPECT_FALSE(patrol::CustomAnalytics::isReady());
    EXPECT_TRUE(log.contains("Could not resolve all analytics dependencies: missing dependency"));
    EXPECT_TRUE(log.contains("Analytics: not ready, event dropped: MainMenu"));
}

TEST_F(MenuFlow, ProgressThatCannotBeSavedIsHeldAndSavedOnceTheDiskTakesItAgain) {
    start();
    click("FirstCanvas/Consent/Dialog/Box/Yes");  // saved: the disk is fine
    world.runFor(2.0f);
    int writes = 0;
    // Returning true makes that stage of a write fail. The hook holds a reference to the local
    // counter and is static, so it must be replaced before the test ends.
    engine::AtomicFile::setFaultHook([&](engine::AtomicFile::Stage s) {
        if (s == engine::AtomicFile::Stage::Write) ++writes;
        return s == engine::AtomicFile::Stage::Write;  // the disk is full
    });
    auto record = *patrol::SaveLoadManager::LoadData();
    record.coins = 900;
    // The save reports failure, yet the record is not lost: it is held in memory and LoadData
    // answers with it from here on.
    EXPECT_FALSE(patrol::SaveLoadManager::SaveDate(record));
    auto& health = *patrol::SaveHealth::current();
    ASSERT_TRUE(health.hasUnsavedProgress());
    // A later load-modify-save builds on the held progress, not on the older file.
    auto again = *patrol::SaveLoadManager::LoadData();
    EXPECT_EQ(again.coins, 900);
    again.coins += 500;
    EXPECT_FALSE(patrol::SaveLoadManager::SaveDate(again));
    world.runFrames(1);
    EXPECT_TRUE(world.find("SaveProblem/Dialog") != nullptr);
    // Still full: the retry every ten seconds fails too.
    const int before = writes;
    // Half a second more than the retry interval, so at least one retry falls within the run. The
    // counter proves that it was really tried, since the unsaved state alone would look the same
    // without it.
    world.runFor(10.5f);
    EXPECT_GT(writes, before);
    EXPECT_TRUE(health.hasUnsavedProgress());
    // An empty hook lets writes through again. Nothing is saved by hand after this, so the next
    // retry has to do it.
    engine::AtomicFile::setFaultHook({});
    world.runFor(10.5f);
    EXPECT_FALSE(health.hasUnsavedProgress());
    std::string why;
    // readFile looks at the file itself, whereas LoadData could answer from held progress and hide
    // a write that never happened.
    const auto onDisk = patrol::SaveLoadManager::readFile(dir.path() + "/Data/GameData", &why);
    ASSERT_TRUE(onDisk) << why;
    // 900 from the first failed save and 500 from the second: the retry wrote the latest record,
    // not the first one held.
    EXPECT_EQ(onDisk->coins, 1400);
    EXPECT_EQ(health.reports().back().kind, patrol::SaveHealth::Report::Kind::WrittenAgain);
}

}  // namespace
