#include "scenes/prefabs/hud_prefab.hpp"

#include <memory>

#include "combat/weapon_button.hpp"
#include "menus/coins_bar.hpp"
#include "missions/level_manager.hpp"
#include "missions/page_keys.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite.hpp"
#include "scenes/prefabs/save_problem_prefab.hpp"
#include "scenes/prefabs/settings_prefab.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "services/show_big_banner.hpp"
#include "vehicles/change_player_mode.hpp"
#include "vehicles/speedometer.hpp"

namespace patrol::prefab {

namespace {
// A binding that reaches its target through a Ref, so a stale button never calls a freed one.
template <class T, class F>
std::function<void()> on(T& target, F&& call) {
    engine::Ref<T> ref(&target);
    return [ref, call = std::forward<F>(call)] {
        if (T* t = ref.get()) call(*t);
    };
}
// The player's coins beside the timer, kept up to date from the saved record in memory, so a
// reward shows the moment it is paid.
engine::Text& coinCounter(engine::Scene& s, engine::GameObject& elements) {
    auto& box = uiRect(s, "Coins", elements, {250, 480}, {220, 80});
    engine::Text& amount = uiLabel(s, "Amount", box, {0, 0}, "0");
    box.addComponent<CoinsBar>().coinText = &amount;
    return amount;
}

// While riding, the speed at the bottom of the screen between the pads, on a panel of its own.
void speedometer(engine::Scene& s, engine::GameObject& elements, ChangePlayerMode& cpm) {
    auto& plate = uiRect(s, "Speedometer", elements, {0, -480}, {260, 80});
    auto& back = plate.addComponent<engine::Image>();
    back.color = {0.063f, 0.094f, 0.125f, 0.75f};  // the panels' #101820 at 75 %
    back.raycastTarget = false;
    engine::Text& figure = uiLabel(s, "Speed", plate, {0, 0}, "0 km/h");
    figure.fontSize = 36;
    figure.gameObject().getComponent<engine::RectTransform>()->sizeDelta = {260, 80};
    plate.setActive(false);
    auto& meter = elements.addComponent<Speedometer>();
    meter.modes = &cpm;
    meter.readout = &figure;
    meter.plate = &plate;
}

// The lines under the result panels' titles: the coins the level paid, and why it was lost.
// Each starts hidden; the level controller fills and shows it with the result.
void resultLines(engine::Scene& s, Hud& h) {
    engine::GameObject* complete = h.dialogues.LevelComplete.get();
    engine::GameObject* failed = h.dialogues.LevelFailed.get();
    if (complete != nullptr) {
        engine::Text& won = uiLabel(s, "CoinsWon", *complete, {0, 150}, "");
        won.gameObject().setActive(false);
        h.coinsWon = &won;
        engine::Text& figures = uiLabel(s, "Figures", *complete, {0, 20}, "");
        figures.fontSize = 36;
        figures.gameObject().getComponent<engine::RectTransform>()->sizeDelta = {1000, 130};
        figures.gameObject().setActive(false);
        h.figures = &figures;
    }
    if (failed != nullptr) {
        engine::Text& why = uiLabel(s, "Reason", *failed, {0, 150}, "");
        why.gameObject().setActive(false);
        h.lossReason = &why;
    }
}

// The on-foot moves a keyboard has on Space, C and Shift, for a touch screen: each holds its
// input button while a finger is on it (Run needs holding, as Shift does; a click holds a frame).
void moveButtons(engine::Scene& s, engine::GameObject& onFoot) {
    // A full-screen layer over the set's own rectangle, so the positions below are screen
    // positions from the centre: a row above the weapon buttons, clear of the officer.
    auto& layer = s.createObject("Moves", &onFoot);
    auto& rt = layer.addComponent<engine::RectTransform>();
    if (const auto* parentRect = onFoot.getComponent<engine::RectTransform>())
        rt.anchoredPosition = engine::Vector2{0, 0} - parentRect->anchoredPosition;
    rt.sizeDelta = {1920, 1080};
    struct Move {
        const char* name;
        engine::Vector2 at;
        const char* label;
        const char* input;
    };
    const Move moves[] = {{"Jump", {820, 90}, "Jump", "Jump"},
                          {"Crouch", {560, 60}, "Crouch", "Crouch"},
                          {"Run", {320, 60}, "Run", "Fire2"}};
    for (const Move& m : moves) {
        engine::Button& button = uiButton(s, m.name, layer, m.at, m.label, nullptr);
        auto& hold = button.gameObject().addComponent<WeaponButton>();
        hold.button = m.input;
        engine::Ref<WeaponButton> ref(&hold);
        button.onClick.addListener([ref] {
            if (WeaponButton* b = ref.get()) b->pulse();
        });
    }
}

engine::CanvasGroup& group(engine::Scene& s, const char* name, engine::GameObject& parent,
                           bool active = true) {
    auto& o = s.createObject(name, &parent);
    o.addComponent<engine::RectTransform>().stretch();
    o.setActive(active);
    return o.addComponent<engine::CanvasGroup>();
}
}  // namespace

Hud hud(engine::Scene& s, LevelManager& lm, ChangePlayerMode& cpm) {
    Hud h;
    auto& hudCanvas = s.createObject("HUD");
    hudCanvas.addComponent<engine::Canvas>().padNavigation = false;  // a pad replaces its touch controls
    auto& mainGroup = group(s, "Game_Elements", hudCanvas);
    auto& controls = group(s, "Controls", hudCanvas);
    auto& freeHud = group(s, "FreeModeHud", hudCanvas, false);
    h.canvases = {&mainGroup, &controls, &freeHud};
    h.freeMode = &freeHud.gameObject();

    auto& c = controls.gameObject();
    h.enterVehicle = &uiButton(s, "EnterVehicle", c, {820, -300}, "Ride", on(cpm, [](auto& x) { x.GetIn(); }))
                          .gameObject();
    h.exitVehicle =
        &uiButton(s, "ExitVehicle", c, {820, -300}, "Get off", on(cpm, [](auto& x) { x.GetOut(); }))
             .gameObject();
    h.takeCityCar =
        &uiButton(s, "TakeCityCar", c, {820, -180}, "Take car", on(cpm, [](auto& x) { x.inRccCar(); }))
             .gameObject();
    h.leaveCityCar =
        &uiButton(s, "LeaveCityCar", c, {820, -180}, "Leave car", on(cpm, [](auto& x) { x.OutFromRcc(); }))
             .gameObject();
    for (auto* b : {&h.enterVehicle, &h.exitVehicle, &h.takeCityCar, &h.leaveCityCar}) (*b)->setActive(false);
    h.bikeControls = &uiRect(s, "bikeControlls", c, {-600, -300}, {500, 300});
    h.carControls = &uiRect(s, "carControlls", c, {-600, -300}, {500, 300});
    h.dogControls = &uiRect(s, "dogControls", c, {-600, -300}, {500, 300});
    h.fpsControls = &uiRect(s, "FPSControls", c, {-600, -300}, {500, 300});
    for (auto* set : {&h.bikeControls, &h.carControls, &h.dogControls}) (*set)->setActive(false);
    moveButtons(s, *h.fpsControls);

    auto& m = mainGroup.gameObject();
    auto& pausePanelHolder = s.createObject("Panels");
    pausePanelHolder.addComponent<engine::Canvas>().sortingOrder = 10;
    auto& pausePanel = uiPanel(s, "Pause", pausePanelHolder, false);
    engine::Ref<engine::GameObject> pauseRef(&pausePanel);
    // Escape pauses and, on the pause panel, resumes: both are the back key's buttons.
    uiButton(s, "Pause", m, {820, 480}, "II",
             on(lm,
                [pauseRef](auto& x) {
                    x.PauseGame();
                    if (auto* p = pauseRef.get()) p->setActive(true);
                }))
        .cancelButton = true;
    auto autoFire = std::make_shared<bool>(false);
    uiButton(s, "AutoFire", m, {820, 360}, "Auto", on(lm, [autoFire](auto& x) {
                 *autoFire = !*autoFire;
                 x.AutoFire(*autoFire);
             }));
    uiButton(s, "PoliceLight", m, {820, 240}, "Lights", on(lm, [](auto& x) { x.PoliceLightSwitch(); }));
    auto& timer = uiRect(s, "Timer", m, {0, 480}, {240, 80});
    h.dialogues.Timer = &timer;
    h.dialogues.Timer_Bar = &uiLabel(s, "Time", timer, {0, 0}, "00:00");
    auto& health = uiRect(s, "HealthBar", m, {-700, 480}, {400, 40}).addComponent<engine::Image>();
    health.type = engine::Image::Type::Filled;
    h.dialogues.healthBar = &health;
    h.coins = &coinCounter(s, m);
    saveProblemBanner(s);
    speedometer(s, m, cpm);

    // Pause panel buttons.
    uiButton(s, "Resume", pausePanel, {0, 120}, "Resume",
             on(lm,
                [pauseRef](auto& x) {
                    x.ResumeGame();
                    if (auto* p = pauseRef.get()) p->setActive(false);
                }))
        .cancelButton = true;
    uiButton(s, "Retry", pausePanel, {0, 0}, "Retry", on(lm, [](auto& x) { x.RetryLevel(); }));
    uiButton(s, "MainMenu", pausePanel, {0, -120}, "Menu", on(lm, [](auto& x) { x.MainMenu(); }));
    auto& settings = uiRect(s, "Settings", pausePanelHolder, {0, 0}, {0, 0});
    settings.getComponent<engine::RectTransform>()->stretch();
    settings.setActive(false);
    settingsScreen(s, settings);
    engine::Ref<engine::GameObject> settingsRef(&settings);
    uiButton(s, "Settings", pausePanel, {0, -240}, "Settings", [settingsRef] {
        if (auto* p = settingsRef.get()) p->setActive(true);
    });
    // One width for the four, wide enough for "Settings" and "Resume" beside their symbols, so
    // every label is drawn at the buttons' 40 px (a narrow plate shrinks the long words).
    for (engine::Transform* t : pausePanel.transform().children()) {
        if (t->gameObject().getComponent<engine::Button>() == nullptr) continue;
        if (auto* rt = t->gameObject().getComponent<engine::RectTransform>()) rt->sizeDelta = {400, 96};
    }

    // Results.
    auto& complete = uiPanel(s, "LevelComplete", pausePanelHolder, false);
    uiLabel(s, "Title", complete, {0, 300}, "Mission complete");
    // The buttons keep right of the big banner, which takes the left third of the screen.
    uiButton(s, "Next", complete, {350, -200}, "Next", on(lm, [](auto& x) { x.NextLevel(); }));
    uiButton(s, "Retry", complete, {100, -200}, "Retry", on(lm, [](auto& x) { x.RetryLevel(); }));
    uiButton(s, "MainMenu", complete, {-150, -200}, "Menu", on(lm, [](auto& x) { x.MainMenu(); }));
    auto& failed = uiPanel(s, "LevelFailed", pausePanelHolder, false);
    uiLabel(s, "Title", failed, {0, 300}, "Mission failed");
    uiButton(s, "Retry", failed, {120, -200}, "Retry", on(lm, [](auto& x) { x.RetryLevel(); }));
    uiButton(s, "MainMenu", failed, {-120, -200}, "Menu", on(lm, [](auto& x) { x.MainMenu(); }));
    h.dialogues.LevelComplete = &complete;
    h.dialogues.LevelFailed = &failed;
    // The big banner shows beside these panels for as long as they are up.
    for (engine::GameObject* bannered : {&pausePanel, &complete, &failed})
        bannered->addComponent<ShowBigBanner>();
    resultLines(s, h);

    // Instructions.
    auto& panel = uiPanel(s, "Instruction", pausePanelHolder, false);
    // A title bar over every page; the page-name strip, shown for a list of pages, lies over it.
    auto& bar = uiRect(s, "TitleBar", panel, {0, 250}, {700, 90});
    auto& plate = bar.addComponent<engine::Image>();
    plate.sprite = engine::makeSprite("ui_button");
    plate.color = {0x1E / 255.0f, 0x4F / 255.0f, 0xA0 / 255.0f, 1.0f};
    plate.raycastTarget = false;
    uiLabel(s, "Label", bar, {0, 0}, "Briefing").fontSize = 40;
    auto& strip = uiRect(s, "NameStrip", panel, {0, 250}, {700, 90});
    h.dialogues.Instruction_Name_Text = &uiLabel(s, "Name", strip, {0, 0}, "");
    h.dialogues.Instruction_Text = &uiLabel(s, "Text", panel, {0, 60}, "");
    auto& skip =
        uiButton(s, "Skip", panel, {300, -220}, "Next", on(lm, [](auto& x) { x.ShowNextInstruction(); }));
    auto& go =
        uiButton(s, "Continue", panel, {0, -220}, "Go", on(lm, [](auto& x) { x.HideInGameInstruction(); }));
    auto& ok =
        uiButton(s, "Continue2", panel, {0, -220}, "OK", on(lm, [](auto& x) { x.HideInGameInstruction2(); }));
    h.dialogues.skipBtn = &skip.gameObject();
    h.continue1 = &go.gameObject();
    h.continue2 = &ok.gameObject();
    panel.addComponent<PageKeys>().buttons = {&skip, &go, &ok};
    h.continue2->setActive(false);
    h.dialogues.Instruction_Canves = &panel;

    // Banners and covers.
    h.victory = &uiPanel(s, "Victory", pausePanelHolder, false);
    uiLabel(s, "Title", *h.victory, {0, 0}, "Well done, officer!");
    h.busted = &uiPanel(s, "Busted", pausePanelHolder, false);
    uiLabel(s, "Title", *h.busted, {0, 0}, "BUSTED");
    h.dialogues.LoadingScreen = &uiPanel(s, "Loading", pausePanelHolder, false);
    h.dialogues.LoadingScreen->addComponent<ShowBigBanner>();
    h.blackScreen = &uiPanel(s, "BlackScreen", pausePanelHolder, true);
    // The cover only hides the first frames: a tap made under it reaches the pages it fades from.
    if (auto* cover = h.blackScreen->getComponent<engine::Image>()) cover->raycastTarget = false;
    auto& badges = uiRect(s, "Badges", pausePanelHolder, {0, 300}, {600, 150});
    for (int i = 0; i < 3; ++i) {
        auto& slot = uiRect(s, "Badge" + std::to_string(i), badges, {static_cast<float>(i - 1) * 160.0f, 0},
                            {140, 140});
        slot.addComponent<engine::Image>().raycastTarget = false;
        // Under the star, what it is: the badge the kill earned.
        auto& label = uiLabel(s, "Label", slot, {0, -100}, "");
        label.fontSize = 30;
        label.gameObject().getComponent<engine::RectTransform>()->sizeDelta = {300, 50};
        slot.setActive(false);
        h.badges.emplace_back(&slot);
    }
    return h;
}

}  // namespace patrol::prefab
