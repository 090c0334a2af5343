/*
 * Adds three extras to the main menu: a promo board with two faces, a button to the terms of use,
 * and an ad test panel with its opener. Each hangs a script component on its object and binds
 * button taps to that script's methods. Web addresses come from the application's settings, which
 * the board reads once while it is built and the terms button looks up again at each tap. A stored
 * preference decides whether the ad test opener shows.
 */
#include "scenes/prefabs/menu_extras_prefab.hpp"

#include <string>

#include "menus/open_link.hpp"
#include "missions/static_cp.hpp"
#include "platform/app/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "services/demo_script.hpp"
#include "session/developer_keys.hpp"

namespace patrol::prefab {

namespace {

// Red, green and blue are bytes scaled to the 0 to 1 range, so 0x1E is 30 / 255, about 0.12; the
// alpha is already a fraction.
const engine::Color kBoardBlue{0x1E / 255.0f, 0x4F / 255.0f, 0xA0 / 255.0f, 0.95f};
const engine::Color kBoardRed{0xA8 / 255.0f, 0x1E / 255.0f, 0x2E / 255.0f, 0.95f};

// One face: its back (the card's colour) and its front (the words on it).
void face(engine::Scene& s, engine::GameObject& board, int n, engine::Color colour, const std::string& title,
          const std::string& line, engine::Ref<engine::GameObject>& back,
          engine::Ref<engine::GameObject>& front) {
    // Back and front are siblings under the board with the same place and size, so either can be
    // shown or hidden without the other.
    auto& b = uiRect(s, "Back" + std::to_string(n), board, {0, 0}, {440, 300});
    auto& card = b.addComponent<engine::Image>();
    card.color = colour;
    // The card lets taps through, as the board's own button handles them.
    card.raycastTarget = false;
    auto& f = uiRect(s, "Front" + std::to_string(n), board, {0, 0}, {440, 300});
    menuText(s, "Title", f, {0, 50}, title, 44, {420, 70});
    menuText(s, "Line", f, {0, -30}, line, 30, {420, 60});
    menuText(s, "Tap", f, {0, -100}, "Tap to open", 26, {420, 50}).color = colours::kCoin;
    // These references are the script's own fields, filled here so that it can find the faces.
    back = &b;
    front = &f;
}

// Gives null when no application is registered or it has no settings, so callers must check the
// result. The settings stay the application's own.
const engine::AppSettings* settingsOf(engine::World& world) {
    const auto* app = world.findService<engine::Application>();
    return app != nullptr && app->hasSettings() ? &app->settings() : nullptr;
}

}  // namespace

engine::GameObject& promoBoard(engine::Scene& s, engine::GameObject& mainMenu) {
    auto& board = uiRect(s, "PromoBoard", mainMenu, {700, -60}, {440, 300});
    auto& promo = board.addComponent<StaticCP>();
    // The script's fields mix upper and lower case, so match each name exactly when changing these
    // calls.
    face(s, board, 1, kBoardBlue, "More police games", "From the makers of Patrol City", promo.back1,
         promo.Front1);
    face(s, board, 2, kBoardRed, "Enjoying the city?", "Rate Patrol City in the store", promo.Back2,
         promo.front2);
    // Without settings both links keep the script's initial values, and the board is still built.
    if (const engine::AppSettings* settings = settingsOf(s.world())) {
        promo.Link1 = settings->links.developerPage;
        promo.Link2 = settings->links.storePage;
    }
    // The whole board is the button: it takes the tap over either face.
    board.addComponent<engine::Image>().color = {0, 0, 0, 0};
    board.addComponent<engine::Button>().onClick.addListener(on(promo, [](StaticCP& p) { p.OpenLink(); }));
    return board;
}

engine::GameObject& termsLink(engine::Scene& s, engine::GameObject& buttons) {
    // No action is passed here, because the listener needs the link component, which can only be
    // added once the button exists.
    auto& button =
        menuButton(s, "Terms", buttons, {0, -265}, "Terms of use", ButtonRole::Other, nullptr, {300, 70});
    // A button without a child of this name, or without text on it, just keeps its usual font
    // size.
    if (engine::Transform* label = button.transform().find("Label"))
        if (auto* text = label->gameObject().getComponent<engine::Text>()) text->fontSize = 30;
    auto& link = button.gameObject().addComponent<OpenLink>();
    // The address is the build's, read when tapped; the application refuses anything but a
    // web or mail address.
    button.onClick.addListener(on(link, [](OpenLink& l) {
        // The lookup goes through the component's world, so the listener holds no pointer to
        // settings between taps. With no settings it passes on an empty address.
        const engine::AppSettings* settings = settingsOf(l.world());
        l.OpenLinkClicked(settings != nullptr ? settings->links.terms : std::string());
    }));
    return button.gameObject();
}

engine::GameObject& adTestPanel(engine::Scene& s, engine::GameObject& mainMenu) {
    auto& panel = menuPanel(s, "AdTest", mainMenu, false);
    auto& box = menuBox(s, "Box", panel, {0, -40}, {1100, 760});
    menuText(s, "Title", box, {0, 310}, "Ad test", 64);
    // The script sits on the panel itself, and every button in the table below acts on this one
    // instance.
    auto& demo = panel.addComponent<DemoScript>();
    demo.rewardText = &menuText(s, "Rewards", box, {0, 230}, "Reward : 0", 40);
    // A plain function pointer is enough for the action, since the lambdas in the table capture
    // nothing.
    struct Row {
        const char* name;
        const char* label;
        void (*call)(DemoScript&);
    };
    // The order here is the order on screen, filled left to right and then down.
    const Row rows[] = {
        {"ShowBanner", "Show banner", [](DemoScript& d) { d.ShowBanner(); }},
        {"HideBanner", "Hide banner", [](DemoScript& d) { d.HideBanner(); }},
        {"HideBigBanner", "Hide big banner", [](DemoScript& d) { d.HideBigBanner(); }},
        {"Interstitial", "Interstitial", [](DemoScript& d) { d.ShowInterstitial(false); }},
        {"SecondInterstitial", "Second SDK ad", [](DemoScript& d) { d.ShowInterstitial(true); }},
        {"RewardedVideo", "Rewarded video", [](DemoScript& d) { d.ShowRewardedVideo(); }},
        {"RewardedInterstitial", "Rewarded ad", [](DemoScript& d) { d.ShowRewardedInterstitial(); }},
        {"Analytics", "Working_Well", [](DemoScript& d) { d.LogAnalytics(); }},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Even entries go left and odd ones right, and the whole-number division gives both of a
        // pair the same height: entry 5 lands at x 250, y -100. Eight entries end at y -210; a
        // ninth would land at -320 and overlap the Close button.
        const float x = i % 2 == 0 ? -250.0f : 250.0f;
        const float y = 120.0f - 110.0f * static_cast<float>(i / 2);
        // The pointer is copied out because the table is local and gone by the time a button is
        // tapped.
        auto call = rows[i].call;
        menuButton(s, rows[i].name, box, {x, y}, rows[i].label, ButtonRole::Other,
                   on(demo, [call](DemoScript& d) { call(d); }), {440, 90});
    }
    // Both the Close button and the opener capture their own copy of this reference, which
    // outlives this function.
    engine::Ref<engine::GameObject> panelRef(&panel);
    menuButton(s, "Close", box, {0, -320}, "Close", ButtonRole::Main, [panelRef] {
        engine::setActive(panelRef, false);
    }).cancelButton = true;

    // The opener, in the corner, for developers only.
    auto& open = menuButton(s, "AdTestButton", mainMenu, {-760, -440}, "Ad test", ButtonRole::Other,
                            [panelRef] { engine::setActive(panelRef, true); }, {260, 80});
    // The opener hangs on the main menu, not on the panel, so it stays available while the panel
    // is hidden. The preference is read once, here: a later change shows only when the menu is
    // built again, and any value but 1 hides the opener. The panel is built either way.
    const auto& prefs = s.world().service<engine::PreferenceStore>();
    open.gameObject().setActive(
        prefs.getInt(pref::developer::adTestPanel.name, pref::developer::adTestPanel.defaultValue) == 1);
    return panel;
}

}  // namespace patrol::prefab
