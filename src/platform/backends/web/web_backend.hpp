#pragma once
// Runs the world in a browser page: a WebGL 2 context (OpenGL ES 3.0) on the page's canvas,
// GlRenderer for the picture, the page's touch, mouse and keyboard events as input, and the
// browser's own frame loop (requestAnimationFrame).
//
// - The canvas is drawn at the device's pixel ratio (CSS size x devicePixelRatio), so the
//   interface is as sharp as the screen; the world itself is drawn at the resolution the
//   quality setting gives and scaled up by the renderer.
// - Canvases keep the 1920 x 1080 reference layout, as on the desktop.
// - The browser's back gesture (a history step back) is the Back key.
// - A hidden page pauses the game: no frames run, every touch and key is let go, the
//   preferences and the data folder are written (with the game's own flush first), and the
//   clock takes up where it left off when the page shows again, with no jump.
// - Outside addresses open in a new tab that has no handle on the game's page.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class World;

namespace web {

class WebBackend {
public:
    /// The page's canvas, as a CSS selector.
    static constexpr const char* kCanvas = "#canvas";

    /// Opens the WebGL 2 context on the canvas; null with `why` set when the browser has none.
    static std::unique_ptr<WebBackend> open(World& world, std::string& why);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    /// What the game writes before the page may go away (its pending save), called when the
    /// page is hidden, before the data folder is flushed.
    void setFlush(std::function<void()> flush);
    /// Each frame steps the world's fixed frame time instead of the time measured since the
    /// last, as a scripted run does on the desktop (a test then counts frames, not seconds).
    void setFixedStep(bool fixed);
    /// One frame at `now` (milliseconds of the page's clock). False once the game has quit. The
    /// page reads the frames run so far as Module.pcFrames.
    bool frame(double now);

    /// The size of the picture in pixels.
    int width() const;
    int height() const;

    static constexpr float kMaxFrameTime = 0.1f;

    /// A test's view of the world, as a player sees it on the screen: the object at `path`,
    /// whether it is active, where it is and which way it faces, as one JSON line (valid until
    /// the next call). The page offers it as Module.pcInspect(path) only in fixed-step runs.
    static const char* inspect(void* impl, const char* path);

private:
    struct Impl;
    explicit WebBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace web
}  // namespace engine
