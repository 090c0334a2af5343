// The settings screen: it shows the stored values, writes only what the player changes, keeps
// every value in its range, follows a drag along its bars, and changes the graphics quality of
// the running scene at once. Where the platform moves saves, its Export and Import buttons show
// and their answer is written on the screen.
#include "menus/settings_screen.hpp"

#include <gtest/gtest.h>

#include "platform/app/save_transfer.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/settings_prefab.hpp"
#include "session/settings_keys.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace keys = patrol::pref::settings;

// Each test gets its own world holding one scene with a canvas and the settings screen on it, and
// starts with that screen built but inactive. A test opens the screen by activating `place`, works
// it through `click` or scripted taps, and then reads the labels and the preference store. A value
// set before `place` is activated therefore plays the part of one stored in an earlier session.
class SettingsScreenTest : public ::testing::Test {
protected:
    SettingsScreenTest() {
        // The data directory is pointed at the scratch directory before the scene is loaded, so
        // the screen under test starts with no stored preferences.
        world.service<engine::DataDirectory>().setPath(dir.path());
        world.service<engine::EventSystem>();
        world.registerScene(5, "Settings test", [this](engine::Scene& s) {
            auto& canvas = s.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            auto& screen = s.createObject("Settings", &canvas);
            screen.addComponent<engine::RectTransform>().stretch();
            // The object is switched off before the prefab fills it, so building the screen does
            // not open it; each test decides when that happens.
            screen.setActive(false);
            patrol::prefab::settingsScreen(s, screen);
        });
        world.loadSceneNow(5);
        // The second argument lets the search return an inactive object, which the screen still is
        // here.
        place = world.find("Canvas/Settings", true);
    }
    engine::PreferenceStore& prefs() { return world.service<engine::PreferenceStore>(); }
    // Presses the button directly, without going through pointer input, so no frame has to run
    // first. The ASSERT ends only this helper: after a wrong path the test itself goes on, with
    // the failure recorded.
    void click(const std::string& path) {
        engine::GameObject* o = world.find("Canvas/Settings/Box/" + path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::Button>()->click();
    }
    std::string label(const std::string& row) {
        return world.find("Canvas/Settings/Box/" + row + "/Label")->getComponent<engine::Text>()->text;
    }
    // Declared before `world` so that it is destroyed after it: the directory outlives everything
    // in the world that may use it.
    testing_support::ScratchDir dir;
    engine::World world;
    engine::GameObject* place = nullptr;  // the screen
};

TEST_F(SettingsScreenTest, OpeningAndClosingItAtTheDefaultsWritesNothing) {
    place->setActive(true);
    world.runFrames(2);
    EXPECT_EQ(label("Music"), "Music 100 %");
    EXPECT_EQ(label("Quality"), "Graphics High");
    EXPECT_EQ(label("Touch"), "Touch controls 100 %");
    click("Close");
    world.runFrames(1);
    EXPECT_FALSE(place->activeSelf());
    // The labels above came from defaults, so the store must still be empty: showing a default
    // must not turn it into a stored choice.
    EXPECT_EQ(prefs().size(), 0u);
}

TEST_F(SettingsScreenTest, TheStoredValuesAreShownAndAnOutOfRangeOneIsNotWrittenBack) {
    prefs().setInt(keys::effectsVolume.name, 40);
    // 7 lies outside the quality levels. The label falls back to High, while the stored 7 stays
    // until the player changes the setting.
    prefs().setInt(keys::graphicsQuality.name, 7);
    place->setActive(true);
    EXPECT_EQ(label("Effects"), "Effects 40 %");
    EXPECT_EQ(label("Quality"), "Graphics High");
    EXPECT_EQ(prefs().getInt(keys::graphicsQuality.name), 7);
}

// One row of the table: press `button` `presses` times from the defaults, then expect `expected`
// under `key`. An `expected` of -1 means that nothing may have been stored, since the test reads
// the key with -1 as its fallback.
struct StepCase {
    const char* name;
    const char* button;
    int presses;
    std::string_view key;
    int expected;
};

class SettingsStep : public SettingsScreenTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SettingsStep, EachButtonMovesItsOwnSettingWithinItsRange) {
    const StepCase& c = GetParam();
    place->setActive(true);
    // Music starts at 100 and loses 10 a press, so 3 presses give 70. With 15 presses it reaches 0
    // after the tenth and the other five must leave it there.
    for (int i = 0; i < c.presses; ++i) click(c.button);
    EXPECT_EQ(prefs().getInt(c.key, -1), c.expected);
    // Nothing but the setting of that row is written (and nothing at all when it cannot move).
    EXPECT_EQ(prefs().size(), c.expected < 0 ? 0u : 1u);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores. Several cases press more often than the range allows: Touch goes from 100
// to its floor of 50 in five presses and is pressed nine times.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsStep,
    ::testing::Values(StepCase{"MusicDown", "Music/Minus", 3, keys::musicVolume.name, 70},
                      StepCase{"MusicToSilence", "Music/Minus", 15, keys::musicVolume.name, 0},
                      StepCase{"MusicPastTheTopWritesNothing", "Music/Plus", 2, keys::musicVolume.name, -1},
                      StepCase{"EffectsDown", "Effects/Minus", 1, keys::effectsVolume.name, 90},
                      StepCase{"QualityToLow", "Quality/Minus", 5, keys::graphicsQuality.name,
                               keys::kQualityLow},
                      StepCase{"TouchSmallest", "Touch/Minus", 9, keys::touchControlSize.name, 50}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsScreenTest, ADragAlongABarSetsItsValue) {
    place->setActive(true);
    // The bar's rectangle on the screen is read only after a frame has run with the screen open.
    world.runFrames(1);
    engine::GameObject* bar = world.find("Canvas/Settings/Box/Touch/Bar");
    const engine::Rect r = bar->getComponent<engine::RectTransform>()->screenRect();
    auto& input = world.service<engine::ScriptedInput>();
    // The bar runs from 50 to 150, so a quarter of its width gives 50 + 0.25 * 100 = 75. That is
    // no multiple of 10, which shows that the bar does not round to the step of the buttons.
    input.tap({r.x + r.width * 0.25f, r.y + r.height * 0.5f});
    world.runFrames(3);
    EXPECT_EQ(prefs().getInt(keys::touchControlSize.name), 75);
    EXPECT_EQ(label("Touch"), "Touch controls 75 %");
}

TEST_F(SettingsScreenTest, TheTouchBarsScaleNamesItsEndsAndMarksTheDefaultWhereATapSetsIt) {
    place->setActive(true);
    world.runFrames(1);
    const std::string bar = "Canvas/Settings/Box/Touch/Bar/";
    auto caption = [&](const std::string& name) {
        return world.find(bar + name)->getComponent<engine::Text>()->text;
    };
    // A half-filled bar at the default reads as the default, not as "half".
    EXPECT_EQ(caption("Min"), "50 %");
    EXPECT_EQ(caption("DefaultValue"), "100 %");
    EXPECT_EQ(caption("Max"), "150 %");
    const engine::Rect mark =
        world.find(bar + "Default")->getComponent<engine::RectTransform>()->screenRect();
    const engine::Rect whole =
        world.find("Canvas/Settings/Box/Touch/Bar")->getComponent<engine::RectTransform>()->screenRect();
    // The default sits at (100 - 50) / (150 - 50) = 0.5 of the bar. One unit of tolerance allows
    // for rounding in the layout.
    EXPECT_NEAR(mark.center().x, whole.x + whole.width * 0.5f, 1.0f);
    // The mark and its captions take no taps: a tap on the mark reaches the bar and sets 100
    // (from 90), the stored value and key as they always were.
    click("Touch/Minus");
    // The value is moved off the default first; otherwise the label would read 100 % even if the
    // tap never reached the bar.
    ASSERT_EQ(prefs().getInt(keys::touchControlSize.name), 90);
    auto& input = world.service<engine::ScriptedInput>();
    input.tap({mark.center().x, mark.center().y});
    world.runFrames(3);
    EXPECT_EQ(prefs().getInt(keys::touchControlSize.name), 100);
    EXPECT_EQ(label("Touch"), "Touch controls 100 %");
}

TEST_F(SettingsScreenTest, TheQualityChangesThePictureAtOnceUnlessTheCommandLineHoldsIt) {
    auto& render = world.service<engine::RenderSettings>();
    place->setActive(true);
    // Opening the screen shows the setting and leaves the picture as it is.
    render.setQuality(engine::RenderQuality::Medium);
    world.runFrames(1);
    EXPECT_EQ(render.quality(), engine::RenderQuality::Medium);
    // The steps count from the setting, not from the picture: High to Medium, then Medium to Low.
    click("Quality/Minus");
    click("Quality/Minus");
    EXPECT_EQ(render.quality(), engine::RenderQuality::Low);
    click("Quality/Plus");
    EXPECT_EQ(render.quality(), engine::RenderQuality::Medium);
    // --quality keeps its level whatever the screen writes.
    render.forceQuality(engine::RenderQuality::High);
    // The setting goes from Medium to Low and is stored, while the forced level stays in the
    // picture.
    click("Quality/Minus");
    EXPECT_EQ(prefs().getInt(keys::graphicsQuality.name), keys::kQualityLow);
    EXPECT_EQ(render.quality(), engine::RenderQuality::High);
}

TEST_F(SettingsScreenTest, TheSaveButtonsShowOnlyWhereThePlatformMovesSaves) {
    place->setActive(true);
    EXPECT_FALSE(world.find("Canvas/Settings/Box/SaveFile", true)->activeSelf());
    place->setActive(false);
    // Empty callbacks are enough, because only the presence of a platform matters here. It is set
    // while the screen is closed, so the next opening has to pick it up.
    world.service<engine::SaveTransfer>().setPlatform(
        {[](engine::SaveTransfer::Done) {}, [](engine::SaveTransfer::Done) {}});
    place->setActive(true);
    EXPECT_TRUE(world.find("Canvas/Settings/Box/SaveFile", true)->activeSelf());
}

TEST_F(SettingsScreenTest, TheAnswerIsShownAndOneThatComesAfterTheScreenIsGoneIsDropped) {
    engine::SaveTransfer::Done pending;
    // Export answers inside the click itself. Import only keeps its callback in `pending`, so the
    // test chooses when the answer arrives, even after the screen is gone.
    world.service<engine::SaveTransfer>().setPlatform(
        {[](const engine::SaveTransfer::Done& done) { done(true, "The save file is downloading."); },
         [&pending](engine::SaveTransfer::Done done) { pending = std::move(done); }});
    place->setActive(true);
    // Looks the text up on each call, so it can be used only while the screen exists and is open.
    auto message = [&] {
        return world.find("Canvas/Settings/Box/SaveFile/Message")->getComponent<engine::Text>()->text;
    };
    click("SaveFile/Export");
    EXPECT_EQ(message(), "The save file is downloading.");
    // The chooser answers frames later.
    click("SaveFile/Import");
    // A request still waiting for its answer leaves the earlier message in place.
    EXPECT_EQ(message(), "The save file is downloading.");
    pending(false, "That file is not a Patrol City save; your progress is as it was.");
    EXPECT_EQ(message(), "That file is not a Patrol City save; your progress is as it was.");
    // Opening the screen again starts with no message.
    place->setActive(false);
    place->setActive(true);
    EXPECT_EQ(message(), "");
    // This second import leaves a fresh callback in `pending`, made by a screen that is destroyed
    // before the answer comes.
    click("SaveFile/Import");
    world.destroy(*place);
    world.runFrames(1);
    // The answer must find out that its screen is gone and do nothing, rather than write to a
    // destroyed text. From here on `place` dangles too, so the last check searches by path.
    pending(true, "Progress imported.");
    EXPECT_EQ(world.find("Canvas/Settings", true), nullptr);
}

}  // namespace
