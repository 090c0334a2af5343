#include "scenes/menu_scene.hpp"

#include "content/game_content.hpp"
#include "input/move_anim_ar.hpp"
#include "menus/all_selection_handler.hpp"
#include "menus/main_menu_handler.hpp"
#include "menus/menu_keyboard.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/intro_prefab.hpp"
#include "scenes/prefabs/menu_extras_prefab.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/save_problem_prefab.hpp"
#include "scenes/prefabs/selection_screens.hpp"
#include "scenes/prefabs/settings_prefab.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "services/watch_ads.hpp"
#include "session/game_manager.hpp"

namespace patrol {

namespace {

using prefab::ButtonRole;

// The main-menu panel: title, coin balance, the column of buttons and the exit dialogue.
MainMenuHandler& mainMenu(engine::Scene& s, engine::GameObject& panel) {
    auto& menu = panel.addComponent<MainMenuHandler>();
    // Below the top banner, which covers the top 150 units of the screen.
    prefab::menuText(s, "Title", panel, {0, 340}, "Patrol City", 64);
    auto& coins = prefab::uiRect(s, "Coins", panel, {760, 340}, {300, 80});
    prefab::menuText(s, "Icon", coins, {-60, 0}, "$", 40, {60, 60}).color = prefab::colours::kCoin;
    menu.txtCoins = &prefab::menuText(s, "Amount", coins, {40, 0}, "0", 40, {140, 70});

    auto& buttons = prefab::uiRect(s, "Buttons", panel, {0, -80}, {900, 800});
    prefab::menuButton(s, "Play", buttons, {0, 250}, "Play", ButtonRole::Main,
                       prefab::on(menu, [](MainMenuHandler& m) { m.PlayBtn(); }), {560, 130});
    prefab::menuButton(s, "Settings", buttons, {-225, 90}, "Settings", ButtonRole::Other,
                       prefab::on(menu, [](MainMenuHandler& m) { m.SettingsBtn(); }));
    prefab::menuButton(s, "RateUs", buttons, {225, 90}, "Rate us", ButtonRole::Other,
                       prefab::on(menu, [](MainMenuHandler& m) { m.StoreBtn(); }));
    prefab::menuButton(s, "MoreGames", buttons, {-225, -30}, "More games", ButtonRole::Other,
                       prefab::on(menu, [](MainMenuHandler& m) { m.MoreFunBtn(); }));
    prefab::menuButton(s, "Feedback", buttons, {225, -30}, "Feedback", ButtonRole::Other,
                       prefab::on(menu, [](MainMenuHandler& m) { m.FeedbackBtn(); }));
    prefab::menuButton(s, "Privacy", buttons, {-225, -150}, "Privacy", ButtonRole::Other,
                       prefab::on(menu, [](MainMenuHandler& m) { m.OnShowLeaderBoard(); }));
    engine::Ref<MainMenuHandler> menuRef(&menu);
    prefab::menuButton(s, "Exit", buttons, {225, -150}, "Exit", ButtonRole::Danger, [menuRef] {
        if (MainMenuHandler* m = menuRef.get()) m->OpenExitDialog();
    });
    prefab::termsLink(s, buttons);
    // The promotional board slides in from the right edge when the menu first shows.
    auto& slide = prefab::promoBoard(s, panel).addComponent<MoveAnimAR>();
    slide.startPosition = {1300, -60, 0};
    slide.endPosition = {700, -60, 0};
    slide.duration = 0.5f;
    slide.PlayOnWake = true;
    slide.curve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    prefab::adTestPanel(s, panel);

    // Coins for watching a video to the end (after the column, so the keys reach Play first).
    auto& watch =
        prefab::menuButton(s, "WatchVideo", panel, {560, 340}, "+500", ButtonRole::Main, nullptr, {200, 80})
            .gameObject()
            .addComponent<WatchAds>();
    // Under it, a short notice when a tap finds no video ready (it takes no taps itself).
    auto& notice = prefab::menuBox(s, "NoVideo", panel, {600, 262}, {600, 64});
    if (auto* shade = notice.getComponent<engine::Image>()) shade->raycastTarget = false;
    prefab::menuText(s, "Text", notice, {0, 0}, WatchAds::kNoVideoText, 30, {580, 60});
    notice.setActive(false);
    watch.noVideoNotice = &notice;

    auto& dialog = prefab::menuPanel(s, "ExitDialog", panel, false);
    auto& box = prefab::menuBox(s, "Box", dialog, {0, 0}, {900, 420});
    prefab::menuText(s, "Question", box, {0, 100}, "Leave the city?", 64);
    // Escape (the phone's back key) stays, as the other dialogues close on it.
    prefab::menuButton(s, "No", box, {-200, -100}, "Stay", ButtonRole::Other,
                       prefab::on(menu, [](MainMenuHandler& m) { m.CloseExitDialog(); }), {340, 100})
        .cancelButton = true;
    prefab::menuButton(s, "Yes", box, {200, -100}, "Exit", ButtonRole::Danger,
                       prefab::on(menu, [](MainMenuHandler& m) { m.Exit(); }), {340, 100});
    menu.ExitDialog = &dialog;
    return menu;
}

}  // namespace

MenuScenePlaces buildMenuScene(engine::Scene& s, const GameContent& content) {
    const GameManager& gm = GameManager::Instance();
    engine::Log::info("Menu scene loaded (mode " + std::to_string(gm.currentMode) + ", level " +
                      std::to_string(gm.CurrentLevel) + ")");
    MenuScenePlaces places;
    auto& canvas = s.createObject("MenuCanvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<MenuKeyboard>();
    places.canvas = &canvas;
    auto& panels = canvas.addComponent<AllSelectionHandler>();
    places.panels = &panels;

    auto& main = prefab::menuPanel(s, "MainMenu", canvas, true);
    places.mainMenu = &main;
    panels.mainMenu = &main;
    MainMenuHandler& menu = mainMenu(s, main);
    places.mainMenuHandler = &menu;
    places.exitDialog = menu.ExitDialog;

    // The profile panel of the main menu. Its prefab fills "MenuCanvas/MainMenu/ProfilePanel";
    // the main menu hides it once a name exists. (Shown as the scene has it until then: the
    // profile screen decides that.)
    auto& profile = prefab::screenPlace(s, "ProfilePanel", main);
    places.profile = &profile;
    menu.ProfilePanel = &prefab::profileScreen(s, profile);  // the name entry goes once named
    // The exit dialogue goes over everything of the main menu, the profile included.
    if (engine::GameObject* exit = menu.ExitDialog.get())
        exit->transform().setSiblingIndex(main.transform().childCount() - 1);

    // The mode and level selection panel: its prefab is called here with
    // places.levelsSelection ("MenuCanvas/LevelsSelection", the switcher's levelsSelection).
    auto& levels = prefab::screenPlace(s, "LevelsSelection", canvas);
    places.levelsSelection = &levels;
    panels.levelsSelection = &levels;
    prefab::levelsScreen(s, levels, content);

    // The daily reward dialogue: its prefab is called here with places.dailyReward.
    places.dailyReward = &prefab::screenPlace(s, "DailyReward", canvas);
    prefab::dailyRewardScreen(s, *places.dailyReward);
    // The rate-us prompt and the five-star rating dialogue: their prefab is called here with
    // places.rateUs.
    places.rateUs = &prefab::screenPlace(s, "RateUs", canvas);
    prefab::ratingScreens(s, *places.rateUs, main);

    // The settings screen, reached from the main menu's Settings button.
    auto& settings = prefab::screenPlace(s, "Settings", canvas);
    places.settings = &settings;
    menu.SettingsPanel = &settings;
    prefab::settingsScreen(s, settings);

    prefab::saveProblemDialog(s);

    // The menus wait behind the first-run introduction, which shows them when it is over.
    canvas.setActive(false);
    prefab::menuIntro(s, canvas);
    return places;
}

}  // namespace patrol
