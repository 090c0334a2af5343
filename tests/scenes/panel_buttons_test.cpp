// The buttons of the in-game panels in one look: every label at the buttons' 40 px (none shrunk
// to fit a narrow plate) and every plate filled, as the menus' buttons are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/desktop/detail/text_font.hpp"
#include "platform/backends/desktop/interface_view.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using engine::desktop::InterfaceItem;

// The size the painter draws a one-line text at: its own, unless it must shrink to fit its rect.
float drawnSize(const engine::desktop::TextFont& font, const InterfaceItem& item) {
    const float widest = font.lineWidth(item.text, item.pixelSize);
    const float room = item.rect.width * 0.94f;
    return widest > room ? item.pixelSize * room / widest : item.pixelSize;
}

TEST(PanelButtons, ThePausePanelAndThePhoneCallDrawEveryLabelAtButtonSize) {
    struct Case {
        const char* name;
        int mode, level;
        const char* panel;
    };
    const Case cases[] = {
        {"pause", patrol::kBikeMode, 1, "Panels/Pause"},
        {"phone call", patrol::kFreeMode, 1, "FreeModeCalls/CallScreen"},
    };
    const engine::desktop::TextFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::setConsole(false);
        game_fixture::ShippedGame game(c.mode, c.level);
        game.world.runFrames(2);
        engine::Log::setConsole(true);
        engine::GameObject& panel = game.at(c.panel);
        panel.setActive(true);
        game.world.runFrames(1);
        std::vector<std::string> labels;
        for (engine::Button* b : panel.getComponentsInChildren<engine::Button>())
            for (engine::Text* t : b->gameObject().getComponentsInChildren<engine::Text>())
                labels.push_back(t->text);
        ASSERT_GE(labels.size(), 2u);
        const auto items = engine::desktop::collectInterface(game.world);
        for (const std::string& label : labels) {
            SCOPED_TRACE(label);
            const auto drawn = std::find_if(items.begin(), items.end(), [&](const InterfaceItem& i) {
                return i.kind == InterfaceItem::Kind::Text && i.text == label;
            });
            ASSERT_NE(drawn, items.end()) << "the label is drawn";
            EXPECT_NEAR(drawnSize(font, *drawn), 40.0f, 0.5f) << "at the buttons' size, not shrunk";
        }
    }
}

// A level of one page (bike level 2) has no page-name strip, and its panel still has a title bar.
TEST(PanelButtons, AOnePageInstructionStillHasATitleBar) {
    engine::Log::setConsole(false);
    game_fixture::ShippedGame game(patrol::kBikeMode, 2);
    game.world.runFrames(2);
    engine::Log::setConsole(true);
    engine::GameObject& panel = game.at("Panels/Instruction");
    ASSERT_TRUE(panel.activeInHierarchy()) << "the level opens on its page";
    EXPECT_FALSE(game.at("Panels/Instruction/NameStrip").activeSelf()) << "one page: no page-name strip";
    const auto items = engine::desktop::collectInterface(game.world);
    const bool titled = std::any_of(items.begin(), items.end(), [](const InterfaceItem& i) {
        return i.kind == InterfaceItem::Kind::Text && i.text == "Briefing";
    });
    EXPECT_TRUE(titled) << "the panel's title bar is drawn";
}

}  // namespace
