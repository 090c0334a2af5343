#pragma once
// Placement of an interface element inside its parent's rectangle (or the canvas): anchors as
// fractions of the parent, a size that adds to the anchored span, and a pivot. Screen units are
// pixels with the origin at the lower-left corner.
#include "platform/core/component.hpp"
#include "platform/math/rect.hpp"
#include "platform/math/vector2.hpp"

namespace engine {

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    /// The element's rectangle on screen.
    Rect screenRect() const;
    /// Fills the parent completely.
    void stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

}  // namespace engine
