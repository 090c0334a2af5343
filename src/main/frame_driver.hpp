#pragma once
// What runs the frames of a run: the headless backend or the desktop window. Scripts and the
// executable drive either through this one interface.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
class HeadlessBackend;
class DesktopBackend;
}  // namespace engine

namespace patrol {

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    /// Runs up to `frames` frames (a negative count: until stopped); returns how many ran.
    virtual long run(long frames, const std::function<bool()>& stop = {}) = 0;
    /// True when the run must end (the window was closed).
    virtual bool closed() const = 0;
    /// Writes a picture of the present frame to `path`; empty on success, else why not.
    virtual std::string screenshot(const std::string& path) = 0;
    /// Runs one frame that took `seconds` of real time (a recorded frame of a run at the
    /// measured frame time).
    virtual void runFrameOf(float seconds) = 0;
    /// A left mouse click at a point of the 1920x1080 reference layout (from the top-left)
    /// through the window's own event queue. False where there is no window: the caller then
    /// clicks through the scripted input.
    virtual bool mouseClick(float /*x*/, float /*y*/) { return false; }
    /// The left button dragged from one point to another over `frames` frames, the same way.
    virtual bool mouseSwipe(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/, int /*frames*/) {
        return false;
    }
};

/// Fixed-step frames with no window. A negative count runs `defaultFrames`.
class HeadlessDriver final : public FrameDriver {
public:
    HeadlessDriver(engine::HeadlessBackend& backend, engine::World& world, long defaultFrames)
        : backend_(backend), world_(world), defaultFrames_(defaultFrames) {}
    long run(long frames, const std::function<bool()>& stop = {}) override;
    void runFrameOf(float seconds) override;
    bool closed() const override { return false; }
    std::string screenshot(const std::string& path) override;

private:
    engine::HeadlessBackend& backend_;
    engine::World& world_;
    long defaultFrames_;
};

/// Frames in the window: at the measured frame time, or at the fixed step for scripted runs
/// (so a script waits the same frames as headless, each one drawn).
class WindowDriver final : public FrameDriver {
public:
    WindowDriver(engine::DesktopBackend& backend, bool fixedStep)
        : backend_(backend), fixedStep_(fixedStep) {}
    long run(long frames, const std::function<bool()>& stop = {}) override;
    void runFrameOf(float seconds) override;
    bool closed() const override;
    std::string screenshot(const std::string& path) override;
    bool mouseClick(float x, float y) override;
    bool mouseSwipe(float x1, float y1, float x2, float y2, int frames) override;

private:
    engine::DesktopBackend& backend_;
    bool fixedStep_;
};

}  // namespace patrol
