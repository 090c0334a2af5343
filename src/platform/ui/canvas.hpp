#pragma once
#include "platform/core/component.hpp"
#include "platform/math/rect.hpp"

namespace engine {

/// Root of a screen-space user interface; its rect is the whole screen.
class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
    float width = 1920.0f;
    float height = 1080.0f;
    Rect rect() const { return {0.0f, 0.0f, width, height}; }
};

}  // namespace engine
