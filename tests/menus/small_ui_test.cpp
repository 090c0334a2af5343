// Coin counter, mode progress label, animated bar and the score label.
#include <gtest/gtest.h>

#include <filesystem>

#include "menus/bar_animation_script.hpp"
#include "menus/coins_bar.hpp"
#include "menus/fill_bar.hpp"
#include "menus/set_text.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/ui/image.hpp"
#include "session/data_handler.hpp"
#include "session/save_load_manager.hpp"

using namespace patrol;

namespace {

// Checks the small menu widgets by changing the value they show, letting them refresh, and reading
// back the label or the fill. Menu gives the tests that need a save a world with a DataHandler and
// a directory of its own, so it has to exist before SaveLoadManager is used. Some widgets follow
// their source on the next frame, others refresh when they are shown, and for those a test
// switches the object off and on again.
struct Menu {
    engine::World world;
    // Process id and object address together keep test processes running side by side out of each
    // other's files.
    std::string dir =
        std::filesystem::temp_directory_path() / ("pc_menu_" + std::to_string(::getpid()) + "_" +
                                                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    Menu() {
        // Both parts of the name can come round again, so files left by an aborted run are removed
        // first.
        std::filesystem::remove_all(dir);
        // The path must be set before DataHandler is added, or its data would be looked for
        // elsewhere.
        world.service<engine::DataDirectory>().setPath(dir);
        world.createObject("DataHandler").addComponent<DataHandler>();
    }
    ~Menu() { std::filesystem::remove_all(dir); }
};

TEST(CoinsBar, ShowsTheBalanceInMemoryOnTheNextFrame) {
    Menu m;
    auto& label = m.world.createObject("Coins").addComponent<engine::Text>();
    auto& bar = m.world.createObject("Bar").addComponent<CoinsBar>();
    bar.coinText = &label;
    m.world.runFrames(1);
    EXPECT_EQ(label.text, "0");
    // Changed in memory and not saved, so a label that read the file would stay at 0.
    DataHandler::Instance()->Data->coins = 1500;
    m.world.runFrames(1);
    EXPECT_EQ(label.text, "1500");
}

TEST(SetText, ShowsTheChaptersProgressReadFromTheFileEachTimeItIsShown) {
    Menu m;
    GameData saved = *SaveLoadManager::LoadData();
    (*saved.chapters)[1]->unlockLevels = 11;
    ASSERT_TRUE(SaveLoadManager::SaveDate(saved));
    auto& o = m.world.createObject("Progress");
    // Kept inactive while its fields are filled in, because the progress is read at the moment of
    // showing.
    o.setActive(false);
    auto& fill = m.world.createObject("Fill").addComponent<engine::Image>();
    auto& label = m.world.createObject("Label").addComponent<engine::Text>();
    auto& progress = o.addComponent<SetText>();
    // Mode 2 is chapters[1], the chapter edited above.
    progress.mode = 2;
    progress.filler = &fill;
    progress.m_text = &label;
    o.setActive(true);
    // With level 11 open, 10 of the 19 steps are done: 10 / 19 is 52.6 %, and the label cuts it to
    // 52 while the fill keeps the fraction.
    EXPECT_EQ(label.text, "52%");
    EXPECT_NEAR(fill.fillAmount(), 10.0f / 19.0f, 1e-6);
    (*saved.chapters)[1]->unlockLevels = 20;
    ASSERT_TRUE(SaveLoadManager::SaveDate(saved));
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(label.text, "100%");
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
}

TEST(SetText, TheScaleRunsFromNoneToAllTwentyLevels) {
    EXPECT_EQ(SetText::labelFor(1), "0%");
    EXPECT_FLOAT_EQ(SetText::fillFor(1), 0.0f);
    EXPECT_EQ(SetText::labelFor(20), "100%");
    // Values past level 20 are held at the full mark.
    EXPECT_EQ(SetText::labelFor(99), "100%");
}

TEST(BarAnimationScript, EachShowingRefillsFromEmptyToTheSameLevel) {
    engine::World world;
    auto& o = world.createObject("Bar");
    auto& image = o.addComponent<engine::Image>();
    auto& anim = o.addComponent<BarAnimationScript>();
    // Six seconds is enough for the bar to fill and come to rest.
    world.runFor(6.0f);
    const float first = image.fillAmount();
    EXPECT_GE(anim.maxLimit, 0.3f);
    EXPECT_LE(anim.maxLimit, 1.0f);
    // The fill grows in steps and stops after passing the limit, so it rests above it by less than
    // 0.05.
    EXPECT_GT(first, anim.maxLimit);
    EXPECT_LT(first, anim.maxLimit + 0.05f);
    o.setActive(false);
    o.setActive(true);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
    world.runFor(6.0f);
    // The limit must survive hiding; picking a new one at every showing would make the bar rest
    // elsewhere.
    EXPECT_FLOAT_EQ(image.fillAmount(), first);
}

TEST(FillBAR, WritesTheFillAsAScoreOutOfAHundred) {
    EXPECT_EQ(FillBAR::label(1.0f), "100 / 100");
    EXPECT_EQ(FillBAR::label(0.0f), "0 / 100");
    EXPECT_EQ(FillBAR::label(0.5f), "50 / 100");
    engine::World world;
    auto& image = world.createObject("Bar").addComponent<engine::Image>();
    auto& text = world.createObject("Text").addComponent<engine::Text>();
    auto& mirror = world.createObject("Mirror").addComponent<FillBAR>();
    mirror.FillBar = &image;
    mirror.text = &text;
    image.setFillAmount(0.25f);
    // The text is copied from the image during a frame, not when the fill is set.
    world.runFrames(1);
    EXPECT_EQ(text.text, "25 / 100");
}

}  // namespace
