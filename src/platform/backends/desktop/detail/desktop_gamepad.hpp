#pragma once
// Game pads through SDL's game controller API, as an input source. Every pad SDL knows (any
// make, through its controller mapping database) reads as the same standard layout, and feeds
// the same named axes and buttons as the keyboard, mouse and touch pads:
//
// - left stick: "Horizontal" / "Vertical" (radial dead zone, rescaled so a light push starts
//   from zero); right stick: "Mouse X" / "Mouse Y" at a turn rate, like a mouse's motion;
// - right trigger: "Fire1"; left trigger: "Aim" and "Fire2";
// - A: "Jump" and "Submit"; B: "Crouch" and "Cancel"; X: "Reload"; Y: "Inventory";
//   left shoulder: "ThrowGrenade"; right shoulder: "Melee"; Start: the Escape key; Back: the
//   back key;
// - the d-pad, and the left stick pushed past half way, press "NavigateUp" / "NavigateDown" /
//   "NavigateLeft" / "NavigateRight", which move the interface's focus (EventSystem); the d-pad
//   also drives "Horizontal" / "Vertical".
//
// map() is the whole mapping from one pad's state, so it is tested without a device.
#include <array>
#include <memory>

#include "platform/input/input.hpp"

namespace engine::desktop {

/// One pad's state: axes in [-1, 1] (triggers in [0, 1]; stick Y positive downwards, as SDL
/// reports it) and the buttons held.
struct PadState {
    enum Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, AxisCount };
    enum Button {
        A,
        B,
        X,
        Y,
        Back,
        Start,
        LeftShoulder,
        RightShoulder,
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
        ButtonCount
    };
    std::array<float, AxisCount> axes{};
    std::array<bool, ButtonCount> buttons{};
};

class DesktopGamepad final : public InputSource {
public:
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerThreshold = 0.4f;
    static constexpr float kNavigateThreshold = 0.5f;
    /// "Mouse X/Y" per second at full tilt (a mouse gives 0.1 per pixel moved).
    static constexpr float kLookPerSecond = 60.0f;

    DesktopGamepad();
    ~DesktopGamepad() override;
    DesktopGamepad(const DesktopGamepad&) = delete;
    DesktopGamepad& operator=(const DesktopGamepad&) = delete;

    /// Starts SDL's controller support; false (with `why`) when it cannot start.
    bool start(std::string& why);
    /// Closes every pad and SDL's controller support (before SDL itself quits).
    void stop();
    /// Opens pads plugged in since the last call and forgets those pulled out.
    void devicesChanged();
    int padCount() const;

    /// Adds what `pad` holds to `frame` (`dt`: the frame's real seconds).
    static void map(const PadState& pad, float dt, InputFrame& frame);
    void sample(InputFrame& frame, float unscaledDeltaTime) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
