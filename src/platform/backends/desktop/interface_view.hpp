#pragma once
// What the interface pass draws this frame, gathered without touching OpenGL: every active
// canvas in sorting order (ties keep scene order), each walked depth first so a child sits on
// its parent, as the event system hit-tests them. Images are rectangles of their colour (filled
// images show the left `fillAmount` of their width); texts are lines centred in their rect. The
// alpha of every enabled CanvasGroup on the way down multiplies into the colour.
#include <string>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/math/rect.hpp"

namespace engine {
class World;
}

namespace engine::desktop {

/// A rectangle or a text, in screen pixels from the lower-left corner.
struct InterfaceItem {
    enum class Kind { Rectangle, Text };
    Kind kind = Kind::Rectangle;
    Rect rect;
    Color color;
    std::string text;        // Text
    float pixelSize = 0.0f;  // Text: line height in pixels
};

/// The interface of `world`, back to front; invisible items (alpha 0, empty size) are left out.
std::vector<InterfaceItem> collectInterface(World& world);

}  // namespace engine::desktop
