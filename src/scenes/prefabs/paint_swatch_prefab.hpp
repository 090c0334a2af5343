#pragma once
// The paint buttons of the garage's paint panel, and the coin the menus draw beside an amount.
#include <functional>
#include <string>

#include "content/shop_table.hpp"
#include "platform/core/scene.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector2.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace patrol {
class CustmizationScript;
}

namespace patrol::prefab {

/// The coin ("$" in coin gold) at `pos` of `parent`, named "Coin".
engine::Text& coinIcon(engine::Scene& s, engine::GameObject& parent, engine::Vector2 pos);

/// A frame of `thickness` just inside a rect of `size` centred on `parent`; it takes no taps.
engine::GameObject& outline(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            engine::Vector2 size, float thickness, engine::Color colour);

/// Paint `k` of `paint`'s panel at `at`: child 0 ("Lock") the coin and `price`, shown while the
/// paint is not the player's; child 1 ("Picture") the swatch in a light outline, so a dark paint
/// reads on the dark panel; "Name" under it; "State" ("Owned" / "In use", set by the panel) in
/// the place of the price; "Selected", a yellow frame round the paint on the model. A tap
/// previews it (`preview` colours the model). Returns the button's image.
engine::Image& paintSwatch(engine::Scene& s, engine::GameObject& panel, CustmizationScript& paint, int k,
                           engine::Vector2 at, const PaintSpec& spec, int price,
                           std::function<void()> preview);

}  // namespace patrol::prefab
