/*
 * Turns the pointer's horizontal position over the bar into a slider value, ignoring height.
 */
#include "menus/slider_drag.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"

namespace patrol {

void SliderDrag::follow(const engine::PointerEvent& e) {
    auto* slider = gameObject().getComponent<engine::Slider>();
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    if (slider == nullptr || rt == nullptr || !slider->isInteractable()) return;
    const engine::Rect r = rt->screenRect();
    // A bar without width would make the division below meaningless.
    if (r.width <= 0.0f) return;
    // With x 100 and width 200, a pointer at 150 gives 0.25.
    const float t = std::clamp((e.position.x - r.x) / r.width, 0.0f, 1.0f);
    slider->setValue(slider->minValue + t * (slider->maxValue - slider->minValue));
}

}  // namespace patrol
