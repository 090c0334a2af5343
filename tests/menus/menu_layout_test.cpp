// The menus as shipped keep their content out of the strip along the top the advert banner
// covers, and the small looks of the menus: readable rating stars, the daily reward's line and
// its hint.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using game_fixture::ShippedGame;

// How far below the top of its canvas an element's top edge is, in 1080-high layout units.
float gapBelowTop(const engine::GameObject& o) {
    const auto* rt = o.getComponent<engine::RectTransform>();
    const engine::Canvas* canvas = nullptr;
    // The walk starts at the object itself and ends at the first canvas found, so with nested
    // canvases the nearest one counts.
    for (const engine::Transform* t = &o.transform(); t != nullptr && canvas == nullptr; t = t->parent())
        canvas = t->gameObject().getComponent<engine::Canvas>();
    // A negative gap is less than the strip's height, so an element without a rectangle or a
    // canvas fails the checks below and does not pass unnoticed.
    if (rt == nullptr || canvas == nullptr) return -1.0f;
    const engine::Rect screen = canvas->rect();
    const engine::Rect r = rt->screenRect();
    // The y axis points up, so yMax is the top edge. Dividing by the canvas height makes the
    // result independent of the resolution: 50 units below the top of a canvas 540 high gives 50 /
    // 540 * 1080 = 100.
    return (screen.yMax() - r.yMax()) / screen.height * 1080.0f;
}

struct Menus : ::testing::Test {
    // The game is built in the initialiser list, before the body loads the menu scene into its
    // world.
    Menus() : game(patrol::kBikeMode, 1) { game.world.loadSceneNow(1); }
    ShippedGame game;
};

TEST_F(Menus, TheirContentStaysBelowTheBannerStrip) {
    const char* menu[] = {"MenuCanvas/LevelsSelection/Modes/Title", "MenuCanvas/LevelsSelection/Levels/Title",
                          "MenuCanvas/LevelsSelection/Levels/Content",
                          "MenuCanvas/MainMenu/ProfilePanel/Card", "MenuCanvas/Settings/Box"};
    for (const char* path : menu) {
        SCOPED_TRACE(path);
        // Half a unit of tolerance absorbs rounding in the layout and in the scaling to 1080.
        EXPECT_GE(gapBelowTop(game.at(path)), patrol::prefab::kBannerStrip - 0.5f);
    }
    // The garage has a scene of its own, so its paths can be looked up only after this load.
    game.world.loadSceneNow(3);
    const char* garage[] = {"GarageCanvas/VehicleSelection/Title",   "GarageCanvas/VehicleSelection/Coins",
                            "GarageCanvas/CharacterSelection/Title", "GarageCanvas/CharacterSelection/Coins",
                            "GarageCanvas/GunSelection/Title",       "GarageCanvas/GunSelection/Coins"};
    for (const char* path : garage) {
        SCOPED_TRACE(path);
        EXPECT_GE(gapBelowTop(game.at(path)), patrol::prefab::kBannerStrip - 0.5f);
    }
}

TEST_F(Menus, TheRatingStarsFiguresContrastWithTheirStar) {
    const std::string stars = "MenuCanvas/RateUs/Rating/RateBox/Stars/Star";
    // Choosing the third star leaves two stars beyond the choice, so the loop checks the figures
    // on both sides of it.
    game.at(stars + "3").getComponent<engine::Button>()->onClick.invoke();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const engine::Color star = game.at(stars + std::to_string(k)).getComponent<engine::Image>()->color;
        const engine::Color figure =
            game.at(stars + std::to_string(k) + "/Label").getComponent<engine::Text>()->color;
        // Weighted brightness, with green counting most and blue least; the weights add up to 1. A
        // figure of brightness 0.2 on a star of 0.7 differs by 0.5 and passes, on one of 0.5 it
        // differs by 0.3 and fails.
        const auto light = [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
        EXPECT_GT(std::abs(light(star) - light(figure)), 0.4f) << "figure readable on its star";
    }
}

// The hint shows with the first start's reward, clear of the day buttons inside the box, and
// what it says works: tapping today's reward collects it.
TEST_F(Menus, TheDailyRewardTellsHowToCollect) {
    // The first start plays the introduction before the menu and its daily reward.
    game.world.runFor(1.0f);
    if (engine::GameObject* skip = game.world.find("Intro/Captions/Skip"))
        skip->getComponent<engine::Button>()->click();
    game.world.runFrames(2);
    const std::string box = "MenuCanvas/DailyReward/Box";
    engine::GameObject& hint = game.at(box + "/Hint");
    ASSERT_TRUE(hint.activeInHierarchy()) << "the dialogue shows on a first start, with its hint";
    EXPECT_FALSE(hint.getComponent<engine::Text>()->text.empty());
    const auto rectOf = [&](const std::string& path) {
        return game.at(path).getComponent<engine::RectTransform>()->screenRect();
    };
    const engine::Rect hintRect = rectOf(box + "/Hint");
    const engine::Rect boxRect = rectOf(box);
    EXPECT_TRUE(hintRect.x >= boxRect.x && hintRect.xMax() <= boxRect.xMax() && hintRect.y >= boxRect.y &&
                hintRect.yMax() <= boxRect.yMax())
        << "inside the box";
    for (int day = 1; day <= 7; ++day) {
        const engine::Rect button = rectOf(box + "/Day" + std::to_string(day));
        EXPECT_TRUE(button.y >= hintRect.yMax() || button.yMax() <= hintRect.y) << "clear of day " << day;
    }
    engine::Button* today = game.at(box + "/Day1").getComponent<engine::Button>();
    ASSERT_TRUE(today->isInteractable()) << "today's reward can be tapped";
    ASSERT_TRUE(today->click());
    game.world.runFor(1.2f);
    EXPECT_FALSE(game.at("MenuCanvas/DailyReward").activeInHierarchy()) << "collected, the dialogue closes";
    EXPECT_EQ(game.at("MenuCanvas/MainMenu/Coins/Amount").getComponent<engine::Text>()->text, "100");
    // The count stands right beside its label.
    const engine::Rect count =
        game.at("MenuCanvas/DailyReward/Box/DaysLeft").getComponent<engine::RectTransform>()->screenRect();
    const engine::Rect label = game.at("MenuCanvas/DailyReward/Box/DaysLeftLabel")
                                   .getComponent<engine::RectTransform>()
                                   ->screenRect();
    EXPECT_LT(label.x - count.xMax(), 20.0f);
}

// Every level of a mode shows at once, on screen, so the list has no scrollbar that would move
// nothing.
TEST_F(Menus, TheLevelListShowsEveryLevelWithNothingToScroll) {
    engine::GameObject& levels = game.at("MenuCanvas/LevelsSelection/Levels");
    EXPECT_TRUE(levels.getComponentsInChildren<engine::Scrollbar>(true).empty());
    const engine::Rect screen{0, 0, 1920, 1080};
    for (int n = 1; n <= 20; ++n) {
        const engine::Rect r = game.at("MenuCanvas/LevelsSelection/Levels/Content/Level" + std::to_string(n))
                                   .getComponent<engine::RectTransform>()
                                   ->screenRect();
        EXPECT_TRUE(r.x >= screen.x && r.xMax() <= screen.xMax() && r.y >= screen.y &&
                    r.yMax() <= screen.yMax())
            << "level " << n << " off the screen";
    }
}

}  // namespace
