/*
 * Builds the menu widgets on top of the plain uiRect and uiPanel builders: each function creates
 * an object under the given parent, dresses it and returns a reference the caller can go on
 * adjusting. Buttons get their caption through menuText, so a change to the text style reaches
 * both. Colours come from the shared palette, apart from a bar's fill, which the caller may
 * choose. Nothing is remembered here between calls.
 */
#include "scenes/prefabs/menu_prefabs.hpp"

#include "menus/slider_fill.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"

namespace patrol::prefab {

engine::GameObject& menuPanel(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                              bool active) {
    auto& o = uiPanel(s, name, parent, active);
    // The pointer is used unchecked, so this relies on uiPanel having put an Image on the object.
    o.getComponent<engine::Image>()->color = colours::kPanel;
    return o;
}

engine::GameObject& menuBox(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            engine::Vector2 pos, engine::Vector2 size) {
    auto& o = uiRect(s, name, parent, pos, size);
    // Opaque, a shade lighter than the panels, so nothing behind a dialogue shows through it.
    o.addComponent<engine::Image>().color = colours::kBox;
    return o;
}

engine::Text& menuText(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                       engine::Vector2 pos, const std::string& text, int fontSize, engine::Vector2 size) {
    auto& t = uiRect(s, name, parent, pos, size).addComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = colours::kText;
    return t;
}

engine::Button& menuButton(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                           engine::Vector2 pos, const std::string& label, ButtonRole role,
                           std::function<void()> onClick, engine::Vector2 size) {
    auto& o = uiRect(s, name, parent, pos, size);
    auto& image = o.addComponent<engine::Image>();
    // A role that is neither Main nor Danger ends in the dark grey, so a new role would look like
    // Other until it gets a case here.
    image.color = role == ButtonRole::Main
                      ? colours::kPolice
                      : (role == ButtonRole::Danger ? colours::kDanger : colours::kOther);
    auto& button = o.addComponent<engine::Button>();
    // An empty function adds no listener; the caller can still attach one through the returned
    // button.
    if (onClick) button.onClick.addListener(std::move(onClick));
    // The label's box is the button's own size, but its font stays at 40 px however small the
    // button is made.
    menuText(s, "Label", o, {0, 0}, label, 40, size);
    return button;
}

engine::Slider& menuBar(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                        engine::Vector2 pos, engine::Vector2 size, engine::Color fill) {
    auto& o = uiRect(s, name, parent, pos, size);
    o.addComponent<engine::Image>().color = colours::kTrack;
    auto& slider = o.addComponent<engine::Slider>();
    auto& fillObject = s.createObject("Fill", &o);
    fillObject.setLayer(layers::kUi);
    auto& rt = fillObject.addComponent<engine::RectTransform>();
    // The fill covers the whole track at all times; how much of it shows is set by the fill
    // amount, not by resizing the rectangle.
    rt.stretch();
    auto& image = fillObject.addComponent<engine::Image>();
    image.type = engine::Image::Type::Filled;
    image.color = fill;
    // The fill lies over the track, so it must not take the pointer hits meant for the bar
    // beneath.
    image.raycastTarget = false;
    image.setFillAmount(0.0f);
    auto& view = o.addComponent<SliderFill>();
    view.slider = &slider;
    view.fill = &image;
    return slider;
}

engine::GameObject& screenPlace(engine::Scene& s, const std::string& name, engine::GameObject& parent) {
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kUi);
    o.addComponent<engine::RectTransform>().stretch();
    o.setActive(false);
    return o;
}

}  // namespace patrol::prefab
