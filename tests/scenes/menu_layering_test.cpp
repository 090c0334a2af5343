// What lies over what on the menu screens, as the interface pass draws them: the garage's item
// names go under its dialogues and loading cover, and the big banner leaves the result panels'
// buttons free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/desktop/interface_view.hpp"
#include "platform/core/log.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/ads_utility.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using engine::desktop::InterfaceItem;
using game_fixture::ShippedGame;

// The place in the drawing order of the first text item reading `text` (-1 when none).
int drawnAt(const std::vector<InterfaceItem>& items, const std::string& text) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == InterfaceItem::Kind::Text && items[i].text == text) return static_cast<int>(i);
    return -1;
}

TEST(GarageLayering, TheItemNameLiesUnderTheDialoguesAndTheLoadingCover) {
    struct Case {
        const char* name;
        const char* screen;  // opened before the press ("" for the vehicle screen)
        const char* press;   // the button that brings up the cover
        const char* itemName;
        const char* cover;  // a text of the cover
    };
    const Case cases[] = {
        // Bike 2 is locked and the player has no coins.
        {"not enough coins", "", "GarageCanvas/VehicleSelection/Right", "Interceptor 400",
         "Not enough coins"},
        {"loading", "GunSelection", "GarageCanvas/GunSelection/Controls/Select", "Service Pistol",
         "Loading..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedGame game(patrol::kBikeMode, 2);
        game.world.loadSceneNow(3);
        game.world.runFrames(2);
        if (std::string(c.screen) == "GunSelection") {
            game.at("GarageCanvas/VehicleSelection/Controls/Select")
                .getComponent<engine::Button>()
                ->onClick.invoke();
            game.at("GarageCanvas/CharacterSelection/Controls/Select")
                .getComponent<engine::Button>()
                ->onClick.invoke();
            game.world.runFrames(2);
        }
        game.at(c.press).getComponent<engine::Button>()->onClick.invoke();
        if (std::string(c.cover) == "Not enough coins")
            game.at("GarageCanvas/VehicleSelection/Controls/Buy")
                .getComponent<engine::Button>()
                ->onClick.invoke();
        game.world.runFrames(1);
        const auto items = engine::desktop::collectInterface(game.world);
        const int name = drawnAt(items, c.itemName);
        const int cover = drawnAt(items, c.cover);
        ASSERT_GE(name, 0) << "the item's name is up";
        ASSERT_GE(cover, 0) << "the cover is up";
        EXPECT_LT(name, cover) << "the name is drawn first, under the cover";
    }
}

// The paint panel's too-few-coins dialogue lies over the panel and Escape closes it first; the
// next Escape closes the panel, and the bike on show wears its own paint again, not the preview.
TEST(GarageLayering, ThePaintPanelsDialogueLiesOverItAndEscapeUndoesThePreview) {
    ShippedGame game(patrol::kBikeMode, 2);
    game.world.loadSceneNow(3);
    game.world.runFrames(2);
    auto colours = [&game] {
        std::vector<engine::Color> out;
        for (auto* r : game.at("Showroom/Bikes/Bike1").getComponentsInChildren<engine::MeshRenderer>())
            for (const auto& m : r->sharedMaterials()) out.push_back(m->color());
        return out;
    };
    const std::vector<engine::Color> worn = colours();
    auto press = [&game](const std::string& path) {
        game.at(path).getComponent<engine::Button>()->onClick.invoke();
        game.world.runFrames(1);
    };
    press("GarageCanvas/VehicleSelection/Controls/Paint");
    press("GarageCanvas/PaintBikes1/Texture4");
    ASSERT_NE(colours(), worn) << "the swatch previews its paint";
    press("GarageCanvas/PaintBikes1/Buy");  // the player has no coins
    ASSERT_TRUE(game.at("GarageCanvas/VehicleSelection/NotEnoughCoins").activeInHierarchy());
    const auto items = engine::desktop::collectInterface(game.world);
    const int swatch = drawnAt(items, "Signal Red");
    ASSERT_GE(swatch, 0);
    EXPECT_LT(swatch, drawnAt(items, "Not enough coins")) << "the panel is drawn under the dialogue";

    auto& keys = game.world.service<engine::ScriptedInput>();
    keys.pressKey(engine::Key::Escape);
    game.world.runFrames(2);
    EXPECT_FALSE(game.at("GarageCanvas/VehicleSelection/NotEnoughCoins").activeInHierarchy());
    EXPECT_TRUE(game.at("GarageCanvas/PaintBikes1").activeInHierarchy()) << "Escape closed the dialogue only";
    keys.pressKey(engine::Key::Escape);
    game.world.runFrames(2);
    EXPECT_FALSE(game.at("GarageCanvas/PaintBikes1").activeInHierarchy());
    EXPECT_EQ(colours(), worn) << "the preview is undone";
}

// The result and pause panels' buttons stay clear of the big banner those panels bring up.
TEST(ResultLayering, TheBigBannerLeavesEveryButtonOfThePanelsFree) {
    engine::Log::setConsole(false);
    ShippedGame game(patrol::kBikeMode, 1);
    engine::Log::setConsole(true);
    // At 160 dpi a dp is a pixel; the canvas is the 1920 x 1080 reference.
    const patrol::BigBannerGeometry g =
        patrol::AdsUtility::bigBannerGeometry({1920, 1080, 160.0f}, patrol::BigBannerPosition::Left, false);
    // The banner's place from the top-left, as a rectangle from the lower-left.
    const engine::Rect banner{static_cast<float>(g.posX), static_cast<float>(1080 - g.posY - g.height),
                              static_cast<float>(g.width), static_cast<float>(g.height)};
    int buttons = 0;
    for (const char* panel : {"Panels/LevelComplete", "Panels/LevelFailed", "Panels/Pause"}) {
        engine::GameObject& p = game.at(panel);
        p.setActive(true);
        for (const engine::Button* b : p.getComponentsInChildren<engine::Button>()) {
            const engine::Rect r = b->gameObject().getComponent<engine::RectTransform>()->screenRect();
            SCOPED_TRACE(std::string(panel) + "/" + b->gameObject().name());
            ++buttons;
            const bool overlaps = r.x < banner.x + banner.width && banner.x < r.x + r.width &&
                                  r.y < banner.y + banner.height && banner.y < r.y + r.height;
            EXPECT_FALSE(overlaps) << "button at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                   << "; banner to x " << banner.x + banner.width;
        }
        p.setActive(false);
    }
    EXPECT_GE(buttons, 9);
}

}  // namespace
