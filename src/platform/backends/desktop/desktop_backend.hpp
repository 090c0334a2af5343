#pragma once
// Runs the world in a desktop window: SDL2 for the window, the events and the OpenGL ES 3.0
// context (3.3 core where the driver has no ES), GlRenderer for the picture. Each frame pumps the window's
// events into DesktopInput, sizes the Screen service and every canvas to the window, ticks the world, draws
// and presents (with vsync where the system offers it).
//
// Canvases keep a 1920 x 1080 reference layout: their scale factor is the largest that fits
// that layout into the window, and their size is the window's in canvas units, so rectangles
// land where the pointer is.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class World;

class DesktopBackend {
public:
    struct Settings {
        int width = 1280;
        int height = 720;
        std::string title = "Patrol City";
    };

    /// Opens the window; null with `why` set when there is no display or no usable OpenGL.
    static std::unique_ptr<DesktopBackend> open(World& world, const Settings& settings, std::string& why);
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    /// One frame of `deltaTime` real seconds.
    void frame(float deltaTime);
    /// Frames at the measured frame time (clamped to a tenth of a second) until `stop` says so,
    /// the window is closed or `maxFrames` have run (a negative count: no limit).
    long run(long maxFrames, const std::function<bool()>& stop = {});
    /// Frames of the world's fixed frame time, as headless runs them, each one drawn.
    long runFixed(long frames, const std::function<bool()>& stop = {});
    /// Waits for the picture of the last frame to be finished (for timing).
    void finishFrame();
    /// True once the window has been closed.
    bool closed() const;
    /// Draws the present state again and writes it to `path` as a PNG. Empty on success, else
    /// what went wrong.
    std::string screenshot(const std::string& path);
    /// A left click at a point of the 1920x1080 reference layout (from the top-left), put into
    /// the window's event queue as the system would deliver it: the press for the next frame,
    /// the release for the frame after.
    void clickMouse(float referenceX, float referenceY);
    /// The size of the picture in pixels.
    int width() const;
    int height() const;

    static constexpr float kMaxFrameTime = 0.1f;

private:
    struct Impl;
    explicit DesktopBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
