#pragma once
// Small builders for interface elements: a rectangle, a label, a button, a panel.
#include <functional>
#include <string>

#include "platform/core/scene.hpp"
#include "platform/math/vector2.hpp"

namespace engine {
class GameObject;
class Button;
class Text;
}  // namespace engine

namespace patrol::prefab {

/// An element at `pos` (from the parent's centre) of `size`.
engine::GameObject& uiRect(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                           engine::Vector2 pos, engine::Vector2 size);
/// A full-size panel with an image behind it.
engine::GameObject& uiPanel(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            bool active);
engine::Text& uiLabel(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                      engine::Vector2 pos, const std::string& text);
/// A button whose click runs `onClick`; the label is its child "Label".
engine::Button& uiButton(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                         engine::Vector2 pos, const std::string& label, std::function<void()> onClick);

}  // namespace patrol::prefab
