/*
 * Builds interface elements as children of a given parent, on the UI layer. Labels and buttons go
 * through uiRect for their position and size, while a panel stretches over its parent instead.
 * Each builder returns what it made, so the caller can adjust it further.
 */
#include "scenes/prefabs/ui_prefabs.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/layers.hpp"

namespace patrol::prefab {

engine::GameObject& uiRect(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                           engine::Vector2 pos, engine::Vector2 size) {
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kUi);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

engine::GameObject& uiPanel(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            bool active) {
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kUi);
    o.addComponent<engine::RectTransform>().stretch();
    auto& back = o.addComponent<engine::Image>();
    // Black at 60 % opacity, so what lies behind shows through dimmed.
    back.color = {0, 0, 0, 0.6f};
    o.setActive(active);
    return o;
}

engine::Text& uiLabel(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                      engine::Vector2 pos, const std::string& text) {
    auto& label = uiRect(s, name, parent, pos, {600, 80}).addComponent<engine::Text>();
    label.text = text;
    return label;
}

engine::Button& uiButton(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                         engine::Vector2 pos, const std::string& label, std::function<void()> onClick) {
    auto& o = uiRect(s, name, parent, pos, {220, 90});
    o.addComponent<engine::Image>();
    auto& button = o.addComponent<engine::Button>();
    // An empty function is not registered, since calling one would throw; listeners can still be
    // added through the returned button.
    if (onClick) button.onClick.addListener(std::move(onClick));
    // The label keeps its 600-wide box, reaching (600 - 220) / 2 = 190 past each side of the
    // button.
    uiLabel(s, "Label", o, {0, 0}, label).fontSize = 28;
    return button;
}

}  // namespace patrol::prefab
