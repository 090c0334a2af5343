#include "menus/locked_press.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace patrol {

void LockedPress::onPointerUp(const engine::PointerEvent& event) {
    // Let go over the element, as a button's click is; a finger slid off presses nothing.
    const auto* rt = gameObject().getComponent<engine::RectTransform>();
    if (rt == nullptr || !rt->screenRect().contains(event.position)) return;
    if (onPress) onPress();
}

}  // namespace patrol
