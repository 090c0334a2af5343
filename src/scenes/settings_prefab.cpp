/*
 * Builds the settings screen inside an object the caller supplies: a panel, a box with a title,
 * four adjustable rows and a Close button. settingRow makes one row and hands back its slider and
 * label, and settingsScreen stores them in the SettingsScreen component. The component's bind() is
 * called once those pointers are in place, so a new row has to be wired up above that call.
 */
#include "scenes/settings_prefab.hpp"

#include "menus/settings_screen.hpp"
#include "menus/slider_drag.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scenes/menu_prefabs.hpp"
#include "scenes/ui_prefabs.hpp"

namespace patrol::prefab {

namespace {

// Plain pointers to components on the row's objects; they own nothing.
struct RowParts {
    engine::Slider* slider;
    engine::Text* label;
};

// One setting: its label on the left, then "-", the bar (drag or tap it) and "+".
RowParts settingRow(engine::Scene& s, engine::GameObject& box, const char* name, float y, float step) {
    auto& r = uiRect(s, name, box, {0, y}, {1400, 110});
    engine::Text& label = menuText(s, "Label", r, {-420, 0}, "", 40, {520, 80});
    engine::Slider& bar = menuBar(s, "Bar", r, {230, 0}, {520, 44});
    bar.gameObject().addComponent<SliderDrag>();
    // The click handlers run after this function has returned, so they look the bar up through a
    // Ref and do nothing once it yields null.
    engine::Ref<engine::Slider> ref(&bar);
    menuButton(s, "Minus", r, {-100, 0}, "-", ButtonRole::Other,
               [ref, step] {
                   if (engine::Slider* b = ref.get()) SettingsScreen::step(*b, -step);
               },
               {100, 90});
    menuButton(s, "Plus", r, {560, 0}, "+", ButtonRole::Other,
               [ref, step] {
                   if (engine::Slider* b = ref.get()) SettingsScreen::step(*b, step);
               },
               {100, 90});
    return {&bar, &label};
}

}  // namespace

void settingsScreen(engine::Scene& s, engine::GameObject& place) {
    place.addComponent<engine::Image>().color = colours::kPanel;
    auto& screen = place.addComponent<SettingsScreen>();
    // Below the banner strip, its foot just over the screen's bottom edge.
    auto& box = menuBox(s, "Box", place, {0, kContentTop - 445.0f}, {1500, 860});
    menuText(s, "Title", box, {0, 350}, "Settings", 64);
    // Rows are 110 high and 130 apart (200, 70, -60, -190), which leaves 20 between them. Quality
    // moves by 1 per press, the others by 10.
    const RowParts music = settingRow(s, box, "Music", 200, 10);
    const RowParts effects = settingRow(s, box, "Effects", 70, 10);
    const RowParts quality = settingRow(s, box, "Quality", -60, 1);
    const RowParts touch = settingRow(s, box, "Touch", -190, 10);
    screen.musicVolume = music.slider;
    screen.musicLabel = music.label;
    screen.effectsVolume = effects.slider;
    screen.effectsLabel = effects.label;
    screen.graphicsQuality = quality.slider;
    screen.qualityLabel = quality.label;
    screen.touchControlSize = touch.slider;
    screen.touchLabel = touch.label;
    screen.bind();
    menuButton(s, "Close", box, {0, -340}, "Close", ButtonRole::Main,
               on(screen, [](SettingsScreen& x) { x.Close(); }));
}

}  // namespace patrol::prefab
