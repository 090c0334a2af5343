// The menus as shipped keep their content out of the strip along the top the advert banner
// covers, and the small looks of the menus: readable rating stars, the daily reward's line and
// its hint.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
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
    for (const engine::Transform* t = &o.transform(); t != nullptr && canvas == nullptr; t = t->parent())
        canvas = t->gameObject().getComponent<engine::Canvas>();
    if (rt == nullptr || canvas == nullptr) return -1.0f;
    const engine::Rect screen = canvas->rect();
    const engine::Rect r = rt->screenRect();
    return (screen.yMax() - r.yMax()) / screen.height * 1080.0f;
}

struct Menus : ::testing::Test {
    Menus() : game(patrol::kBikeMode, 1) { game.world.loadSceneNow(1); }
    ShippedGame game;
};

TEST_F(Menus, TheirContentStaysBelowTheBannerStrip) {
    const char* menu[] = {"MenuCanvas/LevelsSelection/Modes/Title", "MenuCanvas/LevelsSelection/Levels/Title",
                          "MenuCanvas/LevelsSelection/Levels/Content",
                          "MenuCanvas/MainMenu/ProfilePanel/Card", "MenuCanvas/Settings/Box"};
    for (const char* path : menu) {
        SCOPED_TRACE(path);
        EXPECT_GE(gapBelowTop(game.at(path)), patrol::prefab::kBannerStrip - 0.5f);
    }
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
    game.at(stars + "3").getComponent<engine::Button>()->onClick.invoke();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const engine::Color star = game.at(stars + std::to_string(k)).getComponent<engine::Image>()->color;
        const engine::Color figure =
            game.at(stars + std::to_string(k) + "/Label").getComponent<engine::Text>()->color;
        const auto light = [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
        EXPECT_GT(std::abs(light(star) - light(figure)), 0.4f) << "figure readable on its star";
    }
}

TEST_F(Menus, TheDailyRewardTellsHowToCollect) {
    EXPECT_EQ(game.at("MenuCanvas/DailyReward/Box/Hint").getComponent<engine::Text>()->text,
              "Tap today's reward to collect it");
    // The count stands right beside its label.
    const engine::Rect count =
        game.at("MenuCanvas/DailyReward/Box/DaysLeft").getComponent<engine::RectTransform>()->screenRect();
    const engine::Rect label = game.at("MenuCanvas/DailyReward/Box/DaysLeftLabel")
                                   .getComponent<engine::RectTransform>()
                                   ->screenRect();
    EXPECT_LT(label.x - count.xMax(), 20.0f);
}

}  // namespace
