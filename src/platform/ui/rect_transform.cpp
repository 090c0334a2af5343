/*
 * Works out an element's pixel rectangle on each call by recursing through its ancestors up to a
 * canvas; nothing is cached, so a changed anchor or canvas size shows in the next call.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace engine {

namespace {
// Screen pixels per layout unit: that of the nearest canvas above (or on) the element.
float canvasScale(const Transform& from) {
    for (const Transform* t = &from; t != nullptr; t = t->parent()) {
        if (const auto* canvas = t->gameObject().getComponent<Canvas>()) return canvas->scaleFactor;
    }
    return 1.0f;
}
}  // namespace

Rect RectTransform::screenRect() const {
    Rect parentRect{0, 0, 1920, 1080};
    // Ancestors with neither a RectTransform nor a Canvas are passed over; with none at all the
    // 1920 x 1080 default stands.
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (const auto* rt = t->gameObject().getComponent<RectTransform>()) {
            parentRect = rt->screenRect();
            break;
        }
        if (const auto* canvas = t->gameObject().getComponent<Canvas>()) {
            parentRect = canvas->rect();
            break;
        }
    }
    // A canvas fills the screen, so its own anchors and size are ignored.
    if (const auto* canvas = gameObject().getComponent<Canvas>()) return canvas->rect();
    const float scale = canvasScale(transform());
    // Only sizes and offsets need scaling, as the parent's rectangle is already in pixels.
    const Vector2 delta{sizeDelta.x * scale, sizeDelta.y * scale};
    const Vector2 offset{anchoredPosition.x * scale, anchoredPosition.y * scale};
    const Vector2 pmin{parentRect.x, parentRect.y};
    const Vector2 psize{parentRect.width, parentRect.height};
    const Vector2 aMin{pmin.x + psize.x * anchorMin.x, pmin.y + psize.y * anchorMin.y};
    const Vector2 aMax{pmin.x + psize.x * anchorMax.x, pmin.y + psize.y * anchorMax.y};
    // Default values under a 1920 x 1080 parent at scale 1 give a zero span plus 100, a pivot at
    // (960, 540) and a corner at (910, 490).
    const Vector2 size{aMax.x - aMin.x + delta.x, aMax.y - aMin.y + delta.y};
    const Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + offset.x,
                           aMin.y + (aMax.y - aMin.y) * pivot.y + offset.y};
    return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
}

}  // namespace engine
