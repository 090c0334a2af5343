/*
 * Finds the running world's screen and checks new sizes and densities before storing them.
 */
#include "platform/render/screen.hpp"

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace engine {

Screen& Screen::current() {
    return World::current().service<Screen>();
}

void Screen::setResolution(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Screen::setDpi(float dpi) {
    // The negated test also refuses NaN, which a plain dpi <= 0 would let through.
    if (!(dpi > 0.0f)) {
        Log::error("Screen: a density of " + std::to_string(dpi) + " dpi is not valid; keeping " +
                   std::to_string(dpi_));
        return;
    }
    dpi_ = dpi;
}

}  // namespace engine
