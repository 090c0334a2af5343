/*
 * Forwards each driver call to its backend, and settles what a negative frame count means for each
 * kind of run.
 */
#include "main/frame_driver.hpp"

#include "platform/backends/desktop/desktop_backend.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/core/world.hpp"

namespace patrol {

long HeadlessDriver::run(long frames, const std::function<bool()>& stop) {
    // Zero counts as a real request; only a negative count falls back to the default.
    return backend_.run(frames >= 0 ? frames : defaultFrames_, stop);
}

void HeadlessDriver::runFrameOf(float seconds) {
    // Ticks the world directly, without going through the backend.
    world_.tick(seconds);
}

std::string HeadlessDriver::screenshot(const std::string& path) {
    // A non-empty text is how the caller learns that no picture was written.
    return "a screenshot needs the window, and this run is headless (no picture written to '" + path + "')";
}

long WindowDriver::run(long frames, const std::function<bool()>& stop) {
    // At the fixed step a negative count becomes 2147483647 frames, leaving stop to end the run.
    if (fixedStep_) return backend_.runFixed(frames >= 0 ? frames : 0x7fffffffL, stop);
    return backend_.run(frames, stop);
}

void WindowDriver::runFrameOf(float seconds) {
    backend_.frame(seconds);
}

bool WindowDriver::closed() const {
    return backend_.closed();
}

std::string WindowDriver::screenshot(const std::string& path) {
    return backend_.screenshot(path);
}

bool WindowDriver::mouseClick(float x, float y) {
    backend_.clickMouse(x, y);
    return true;
}

bool WindowDriver::mouseSwipe(float x1, float y1, float x2, float y2, int frames) {
    backend_.swipeMouse(x1, y1, x2, y2, frames);
    return true;
}

}  // namespace patrol
