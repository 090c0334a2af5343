#pragma once
// Interface builders in the look of the menus: dark translucent panels, buttons filled by their
// role (the main action in police blue, danger in red, the others dark grey), titles and labels
// at the 1920x1080 reference sizes.
#include <functional>
#include <string>

#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector2.hpp"

namespace engine {
class GameObject;
class Button;
class Text;
class Slider;
}  // namespace engine

namespace patrol::prefab {

enum class ButtonRole { Main, Danger, Other };

namespace colours {
inline constexpr engine::Color kPanel{0x10 / 255.0f, 0x18 / 255.0f, 0x20 / 255.0f, 0.75f};
inline constexpr engine::Color kPolice{0x1E / 255.0f, 0x4F / 255.0f, 0xA0 / 255.0f, 1.0f};
inline constexpr engine::Color kDanger{0xE0 / 255.0f, 0x24 / 255.0f, 0x3A / 255.0f, 1.0f};
inline constexpr engine::Color kOther{0x3A / 255.0f, 0x3D / 255.0f, 0x42 / 255.0f, 1.0f};
inline constexpr engine::Color kBox{0x1A / 255.0f, 0x25 / 255.0f, 0x30 / 255.0f, 1.0f};
inline constexpr engine::Color kCoin{0xF2 / 255.0f, 0xB7 / 255.0f, 0x05 / 255.0f, 1.0f};
inline constexpr engine::Color kText{0xF4 / 255.0f, 0xF6 / 255.0f, 0xF8 / 255.0f, 1.0f};
inline constexpr engine::Color kTrack{0x22 / 255.0f, 0x2A / 255.0f, 0x33 / 255.0f, 1.0f};
}  // namespace colours

/// The strip along the top of the 1920x1080 reference the advert banner covers (its 100 px in a
/// 720 px window): menus keep their content below it, as a phone game keeps its banner strip free.
inline constexpr float kBannerStrip = 150.0f;
/// The top of the space the menus lay out in (y from the screen's centre).
inline constexpr float kContentTop = 540.0f - kBannerStrip;
/// Where a screen's title sits: just under the banner strip.
inline constexpr float kTitleY = kContentTop - 60.0f;

/// A full-size dark translucent panel.
engine::GameObject& menuPanel(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                              bool active);
/// A dark translucent box of `size` at `pos` (a dialogue).
engine::GameObject& menuBox(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            engine::Vector2 pos, engine::Vector2 size);
/// A 64 px bold title, or a 40 px label when `title` is false.
engine::Text& menuText(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                       engine::Vector2 pos, const std::string& text, int fontSize = 40,
                       engine::Vector2 size = {900, 80});
/// A filled button with a 40 px label (child "Label").
engine::Button& menuButton(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                           engine::Vector2 pos, const std::string& label, ButtonRole role,
                           std::function<void()> onClick, engine::Vector2 size = {420, 100});
/// A horizontal bar (a slider drawn as a filled image over a track).
engine::Slider& menuBar(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                        engine::Vector2 pos, engine::Vector2 size, engine::Color fill = colours::kPolice);
/// An empty, named, full-size place for a screen, inactive until the screen is shown.
engine::GameObject& screenPlace(engine::Scene& s, const std::string& name, engine::GameObject& parent);

/// Binds a member call of `target` through a Ref, so a stale button never calls a freed one.
template <class T, class F>
std::function<void()> on(T& target, F&& call) {
    engine::Ref<T> ref(&target);
    return [ref, call = std::forward<F>(call)] {
        if (T* t = ref.get()) call(*t);
    };
}

}  // namespace patrol::prefab
