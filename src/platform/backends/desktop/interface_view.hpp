#pragma once
// What the interface pass draws this frame, gathered without touching OpenGL: every active
// canvas in sorting order (ties keep scene order), each walked depth first so a child sits on
// its parent, as the event system hit-tests them. Images are rectangles of their colour, or their
// sprite tinted by it (filled images show the left `fillAmount` of their width over a dark track);
// texts are lines centred in their rect, bold from 36 px up, in the colours and weights of their
// markup (text_markup.hpp). The alpha of every enabled
// CanvasGroup on the way down multiplies into the colour. A button held down is drawn darker and
// 2 reference pixels lower with all it holds; one that cannot be pressed at 40 % opacity; the
// button focused by a game pad (the event system's selection) in a white ring. A
// MinimapPicture draws its map: ground, water, roads, markers and the target's arrow.
#include <array>
#include <string>
#include <vector>

#include "platform/backends/desktop/text_markup.hpp"
#include "platform/math/color.hpp"
#include "platform/math/rect.hpp"
#include "platform/math/vector2.hpp"

namespace engine {
class World;
}

namespace engine::desktop {

/// A rectangle, a sprite, a text or a free quad, in screen pixels from the lower-left corner.
struct InterfaceItem {
    enum class Kind { Rectangle, Text, Sprite, Quad };
    Kind kind = Kind::Rectangle;
    Rect rect;
    Color color;
    std::string text;           // Text: the text as read, markup left out; Sprite: the sprite's name
    std::vector<TextRun> runs;  // Text: `text` in its looks (colour and weight), by its markup
    float pixelSize = 0.0f;     // Text: line height in pixels; Sprite: the scale of its borders
    bool bold = false;          // Text
    bool hasTrack = false;      // a filled image: `track` is its whole rectangle
    Rect track;
    float fill = 1.0f;                 // Sprite: the share of its width shown
    std::array<Vector2, 4> corners{};  // Quad: counter-clockwise
};

/// The interface of `world`, back to front; invisible items (alpha 0, empty size) are left out.
std::vector<InterfaceItem> collectInterface(World& world);

}  // namespace engine::desktop
