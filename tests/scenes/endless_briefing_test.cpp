// The endless patrol's briefing as a player reads it: the dispatcher's words on a card, at the
// size of a button's words (not shrunk to a few pixels to fit one line), and a checklist that
// shows the button to press for the siren by its name and symbol.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "missions/endless_mode.hpp"
#include "platform/backends/desktop/detail/text_font.hpp"
#include "platform/backends/desktop/interface_view.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using engine::desktop::InterfaceItem;

// The size the painter draws a text at: its own, unless its widest line must shrink to fit.
float drawnSize(const engine::desktop::TextFont& font, const InterfaceItem& item) {
    float widest = 0.0f;
    std::string_view rest = item.text;
    while (true) {
        const size_t nl = rest.find('\n');
        widest = std::max(widest, font.lineWidth(rest.substr(0, nl), item.pixelSize));
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    const float room = item.rect.width * 0.94f;
    return widest > room ? item.pixelSize * room / widest : item.pixelSize;
}

TEST(EndlessBriefing, EveryMissionReadsOnACardAtButtonSizeAndNamesTheLightsButton) {
    engine::Log::setConsole(false);
    game_fixture::ShippedGame game(patrol::kFreeMode, 2);
    game.world.runFrames(2);
    engine::Log::setConsole(true);
    patrol::EndlessMode* endless = patrol::EndlessMode::instance();
    ASSERT_NE(endless, nullptr);
    ASSERT_FALSE(endless->texts.empty());
    const engine::desktop::TextFont font;
    endless->SetMission();  // the player steps on a spot
    game.world.runFrames(1);
    EXPECT_TRUE(game.at("EndlessHud/Dialog/Card").activeInHierarchy()) << "the words sit on a card";
    auto& shown = *game.at("EndlessHud/Dialog/Card/Text").getComponent<engine::Text>();
    ASSERT_FALSE(shown.text.empty());
    // Every mission's words, shown as the briefed one is: none drawn below 36 px at the
    // reference, the HUD's figures, the smallest words of the interface.
    for (const std::string& briefing : endless->texts) {
        SCOPED_TRACE(briefing);
        shown.text = briefing;
        const auto items = engine::desktop::collectInterface(game.world);
        bool found = false;
        for (const InterfaceItem& item : items) {
            if (item.kind != InterfaceItem::Kind::Text || item.text != briefing) continue;
            found = true;
            EXPECT_GE(drawnSize(font, item), 36.0f);
        }
        EXPECT_TRUE(found) << "the briefing is drawn";
    }
    const std::string siren = game.at("EndlessHud/MissionDetails/Line0").getComponent<engine::Text>()->text;
    EXPECT_NE(siren.find("Lights"), std::string::npos) << "the siren's line names the button: " << siren;
    const auto* icon = game.at("EndlessHud/MissionDetails/LightsIcon").getComponent<engine::Image>();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->sprite);
    EXPECT_EQ(icon->sprite->name, "icon_lights") << "the symbol the Lights button wears";
}

// While the card shows, nothing of the HUD is drawn over it: the checklist beside it stays under.
TEST(EndlessBriefing, TheCardIsDrawnOverTheChecklist) {
    engine::Log::setConsole(false);
    game_fixture::ShippedGame game(patrol::kFreeMode, 2);
    game.world.runFrames(2);
    engine::Log::setConsole(true);
    patrol::EndlessMode* endless = patrol::EndlessMode::instance();
    ASSERT_NE(endless, nullptr);
    endless->SetMission();
    game.world.runFrames(1);
    game.at("EndlessHud/MissionDetails").setActive(true);
    ASSERT_TRUE(game.at("EndlessHud/Dialog/Card").activeInHierarchy());
    const engine::Rect card =
        game.at("EndlessHud/Dialog/Card").getComponent<engine::RectTransform>()->screenRect();
    const engine::Rect ok =
        game.at("EndlessHud/Dialog/Card/OK").getComponent<engine::RectTransform>()->screenRect();
    const std::string briefing = game.at("EndlessHud/Dialog/Card/Text").getComponent<engine::Text>()->text;
    const auto items = engine::desktop::collectInterface(game.world);
    auto sameRect = [](const engine::Rect& a, const engine::Rect& b) {
        return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f &&
               std::abs(a.width - b.width) < 0.5f && std::abs(a.height - b.height) < 0.5f;
    };
    size_t at = items.size();
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k].kind == InterfaceItem::Kind::Rectangle && sameRect(items[k].rect, card)) at = k;
    }
    ASSERT_LT(at, items.size()) << "the card is drawn";
    for (size_t k = at + 1; k < items.size(); ++k) {
        const InterfaceItem& item = items[k];
        const bool overlaps = item.rect.x < card.xMax() && card.x < item.rect.xMax() &&
                              item.rect.y < card.yMax() && card.y < item.rect.yMax();
        if (!overlaps) continue;
        const bool own = item.text == "Dispatch" || item.text == briefing || item.text == "On my way" ||
                         sameRect(item.rect, ok);
        EXPECT_TRUE(own) << "drawn over the card: \"" << item.text << "\" at " << item.rect.x << ","
                         << item.rect.y << " " << item.rect.width << "x" << item.rect.height;
    }
}

}  // namespace
