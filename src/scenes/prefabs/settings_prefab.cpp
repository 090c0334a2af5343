#include "scenes/prefabs/settings_prefab.hpp"

#include <string>

#include "menus/settings_screen.hpp"
#include "menus/slider_drag.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "session/settings_keys.hpp"

namespace patrol::prefab {

namespace {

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

std::string percentText(int v) {
    return std::to_string(v) + " %";
}

// A bar whose range does not start at 0 (the touch controls' 50-150 %) would read as "half" at
// its default: it gets a scale under it, its two ends and a white mark at the default with
// their values, so a half-filled bar plainly says 100 %. Placed from the slider's own range.
void scaleMarks(engine::Scene& s, engine::Slider& bar, int defaultValue) {
    engine::GameObject& o = bar.gameObject();
    const engine::Vector2 size = o.getComponent<engine::RectTransform>()->sizeDelta;
    const float span = bar.maxValue - bar.minValue;
    const float at = span > 0.0f ? (static_cast<float>(defaultValue) - bar.minValue) / span : 0.0f;
    const float x = (at - 0.5f) * size.x;
    auto& mark = uiRect(s, "Default", o, {x, 0}, {6, size.y + 16});
    auto& markImage = mark.addComponent<engine::Image>();
    markImage.color = colours::kText;
    markImage.raycastTarget = false;
    const float captionY = -size.y * 0.5f - 22.0f;
    const engine::Vector2 captionSize{110, 34};
    // The end captions sit inside the bar's ends, so they stay clear of the "-" and "+" buttons.
    menuText(s, "Min", o, {-size.x * 0.5f + 40.0f, captionY}, percentText(static_cast<int>(bar.minValue)), 24,
             captionSize);
    menuText(s, "Max", o, {size.x * 0.5f - 46.0f, captionY}, percentText(static_cast<int>(bar.maxValue)), 24,
             captionSize);
    menuText(s, "DefaultValue", o, {x, captionY}, percentText(defaultValue), 24, captionSize);
}

}  // namespace

void settingsScreen(engine::Scene& s, engine::GameObject& place) {
    place.addComponent<engine::Image>().color = colours::kPanel;
    auto& screen = place.addComponent<SettingsScreen>();
    // Below the banner strip, its foot just over the screen's bottom edge.
    auto& box = menuBox(s, "Box", place, {0, kContentTop - 445.0f}, {1500, 860});
    menuText(s, "Title", box, {0, 350}, "Settings", 64);
    const RowParts music = settingRow(s, box, "Music", 230, 10);
    const RowParts effects = settingRow(s, box, "Effects", 100, 10);
    const RowParts quality = settingRow(s, box, "Quality", -30, 1);
    const RowParts touch = settingRow(s, box, "Touch", -160, 10);
    screen.musicVolume = music.slider;
    screen.musicLabel = music.label;
    screen.effectsVolume = effects.slider;
    screen.effectsLabel = effects.label;
    screen.graphicsQuality = quality.slider;
    screen.qualityLabel = quality.label;
    screen.touchControlSize = touch.slider;
    screen.touchLabel = touch.label;
    screen.bind();
    scaleMarks(s, *touch.slider, pref::settings::touchControlSize.defaultValue);
    menuButton(s, "Close", box, {0, -340}, "Close", ButtonRole::Main,
               on(screen, [](SettingsScreen& x) { x.Close(); }));
    // Moving the save out and in: either side of Close, with the line that says how it went
    // between them and the rows. The screen shows them where the platform can.
    auto& transfer = uiRect(s, "SaveFile", box, {0, -340}, {1400, 100});
    menuButton(s, "Export", transfer, {-470, 0}, "Export save", ButtonRole::Other,
               on(screen, [](SettingsScreen& x) { x.ExportSave(); }), {400, 100});
    menuButton(s, "Import", transfer, {470, 0}, "Import save", ButtonRole::Other,
               on(screen, [](SettingsScreen& x) { x.ImportSave(); }), {400, 100});
    engine::Text& message = menuText(s, "Message", transfer, {0, 80}, "", 32, {1400, 44});
    screen.saveButtons = &transfer;
    screen.saveMessage = &message;
}

}  // namespace patrol::prefab
