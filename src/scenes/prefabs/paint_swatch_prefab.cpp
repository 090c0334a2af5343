/*
 * Builds the paint tiles of the customisation menu, along with the coin sign and the frame they
 * use. A tile is one button with its price strip, colour sample, name, state text and selection
 * frame laid over it. A tap goes to the CustmizationScript first and then to the caller's preview.
 * The price strip and the state text share the same place, and the state starts empty, so later
 * code decides what each tile shows.
 */
#include "scenes/prefabs/paint_swatch_prefab.hpp"

#include <utility>

#include "menus/custmization_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"

namespace patrol::prefab {

namespace {
constexpr engine::Color kLockTint{0.05f, 0.07f, 0.09f, 0.75f};
// A light edge round every swatch (a dark paint on the dark panel), the yellow frame of the
// paint on show (as the level list frames the chosen level) and the green of "Owned".
constexpr engine::Color kOutline{0xD9 / 255.0f, 0xD4 / 255.0f, 0xCC / 255.0f, 1.0f};
constexpr engine::Color kChosen{0xFF / 255.0f, 0xD2 / 255.0f, 0x3F / 255.0f, 1.0f};
constexpr engine::Color kOwned{0x9B / 255.0f, 0xD7 / 255.0f, 0x7A / 255.0f, 1.0f};
}  // namespace

engine::Text& coinIcon(engine::Scene& s, engine::GameObject& parent, engine::Vector2 pos) {
    engine::Text& icon = menuText(s, "Coin", parent, pos, "$", 40, {60, 60});
    icon.color = colours::kCoin;
    return icon;
}

// Draws a hollow frame from four bars that stay inside the given size: at 250 by 150 and thickness
// 6, the top bar is centred on y 72 and covers 69 to 75. The bars overlap at the corners, which
// would show with a translucent colour.
engine::GameObject& outline(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            engine::Vector2 size, float thickness, engine::Color colour) {
    auto& o = uiRect(s, name, parent, {0, 0}, size);
    const float t = thickness;
    const engine::Vector2 bars[4][2] = {{{0, size.y / 2 - t / 2}, {size.x, t}},
                                        {{0, -size.y / 2 + t / 2}, {size.x, t}},
                                        {{-size.x / 2 + t / 2, 0}, {t, size.y}},
                                        {{size.x / 2 - t / 2, 0}, {t, size.y}}};
    for (int i = 0; i < 4; ++i) {
        auto& image =
            uiRect(s, "Bar" + std::to_string(i), o, bars[i][0], bars[i][1]).addComponent<engine::Image>();
        image.color = colour;
        image.raycastTarget = false;
    }
    return o;
}

// The returned image is the tile's grey background, not the colour sample.
engine::Image& paintSwatch(engine::Scene& s, engine::GameObject& panel, CustmizationScript& paint, int k,
                           engine::Vector2 at, const PaintSpec& spec, int price,
                           std::function<void()> preview) {
    constexpr engine::Vector2 kSize{250, 150};
    auto& o = uiRect(s, "Texture" + std::to_string(k), panel, at, kSize);
    auto& image = o.addComponent<engine::Image>();
    image.color = colours::kOther;
    // The choice is made before the preview runs, so the preview can rely on it. Neither happens
    // once the script is gone. The preview is called without a check and must not be empty.
    o.addComponent<engine::Button>().onClick.addListener(
        on(paint, [k, preview = std::move(preview)](CustmizationScript& p) {
            p.SetTexture(k);
            preview();
        }));
    // This and the picture must be created first and in this order to keep the child positions
    // noted beside them.
    auto& lock = uiRect(s, "Lock", o, {0, -53}, {240, 38});  // child 0
    auto& strip = lock.addComponent<engine::Image>();
    strip.color = kLockTint;
    strip.raycastTarget = false;
    coinIcon(s, lock, {-38, 0}).fontSize = 30;
    menuText(s, "Price", lock, {20, 0}, std::to_string(price), 30, {140, 38}).color = colours::kCoin;
    auto& swatch = uiRect(s, "Picture", o, {0, 32}, {210, 62});  // child 1
    auto& swatchImage = swatch.addComponent<engine::Image>();
    swatchImage.color = spec.color;
    swatchImage.raycastTarget = false;
    // Parented to the picture, so it does not shift the tile's own children.
    outline(s, "Outline", swatch, {210, 62}, 3, kOutline);
    menuText(s, "Name", o, {0, -15}, spec.name, 28, {240, 36});
    menuText(s, "State", o, {0, -53}, "", 28, {240, 38}).color = kOwned;
    // Hidden at first, and created last so that it lies over the rest of the tile.
    outline(s, "Selected", o, kSize, 6, kChosen).setActive(false);
    return image;
}

}  // namespace patrol::prefab
