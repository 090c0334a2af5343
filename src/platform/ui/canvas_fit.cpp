/*
 * Sets every canvas's scale, and its size in canvas units, from the surface size.
 */
#include "platform/ui/canvas_fit.hpp"

#include <algorithm>

#include "platform/ui/canvas.hpp"

namespace engine {

float canvasScale(float width, float height) {
    return std::min(width / kCanvasReferenceWidth, height / kCanvasReferenceHeight);
}

void fitCanvases(World& world, float width, float height, bool hiddenToo) {
    const float scale = canvasScale(width, height);
    for (Canvas* canvas : world.findObjectsOfType<Canvas>(hiddenToo)) {
        // At 2560 x 1080 the scale is min(1.33, 1) = 1, giving 2560 x 1080 units.
        canvas->scaleFactor = scale;
        canvas->width = width / scale;
        canvas->height = height / scale;
    }
}

}  // namespace engine
