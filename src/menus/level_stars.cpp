/*
 * Copies the pressable state of the parent's button to each child star once, at start; without a
 * parent or a button on it the stars are hidden.
 */
#include "menus/level_stars.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"

namespace patrol {

void LevelStars::onStart() {
    const engine::Transform* parent = transform().parent();
    const engine::Button* button = parent ? parent->gameObject().getComponent<engine::Button>() : nullptr;
    const bool open = button != nullptr && button->interactable;
    for (engine::Transform* star : transform().children()) star->gameObject().setActive(open);
}

}  // namespace patrol
