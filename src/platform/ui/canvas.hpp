#pragma once
#include "platform/core/component.hpp"
#include "platform/math/rect.hpp"

namespace engine {

/// Root of a screen-space user interface; its rect is the whole screen.
///
/// Layout sizes and offsets under a canvas are in canvas units; `scaleFactor` turns them into
/// screen pixels, so a layout made for one reference size fits any window (the desktop backend
/// sets width, height and scale from the window; headless keeps 1920 x 1080 at scale 1).
class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
    /// Its buttons can take the game pad's focus (off for a HUD of touch controls).
    bool padNavigation = true;
    float width = 1920.0f;
    float height = 1080.0f;
    /// Screen pixels per canvas unit.
    float scaleFactor = 1.0f;
    /// The canvas on screen, in pixels.
    Rect rect() const { return {0.0f, 0.0f, width * scaleFactor, height * scaleFactor}; }
};

}  // namespace engine
