#pragma once
// The keyboard, mouse and touch screen of the desktop, as an input source. The backend turns
// each device event into one call here; sample() then reports the state for the frame.
//
// - A key or button pressed and released between two frames still reads as held for one frame,
//   so a quick tap is never lost.
// - Keys and pointer buttons feed the named buttons of the binding table (platform/input/bindings);
//   flying, the keys feed the craft's axes instead (kHeliKeyAxes).
// - "Mouse X" / "Mouse Y" are the pointer's motion since the last frame (kLookPerPixel a pixel, +Y up),
//   while the right button is held or while the cursor is locked.
// - Touches get small finger ids (the lowest free, from 0), and phases: Began on their first
//   frame, then Moved or Stationary, and Ended on the frame after they lift; a touch that
//   begins and lifts between two frames reads Began, then Ended.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/bindings.hpp"
#include "platform/input/input.hpp"

namespace engine::desktop {

using engine::DeviceKey;

class DesktopInput final : public InputSource {
public:
    static constexpr float kLookPerPixel = engine::kLookPerPixel;

    void keyChanged(DeviceKey key, bool down);
    /// Text the keyboard typed (UTF-8), reported with the next frame.
    void textTyped(std::string_view utf8) { typed_ += utf8; }
    /// 0 left, 1 right, 2 middle.
    void mouseButtonChanged(int button, bool down);
    /// `position` in screen pixels from the lower-left corner; `motion` in pixels, +Y up.
    void mouseMoved(Vector2 position, Vector2 motion);
    /// Wheel clicks since the last event, positive away from the player (kWheelAxis).
    void mouseWheel(float clicks) { wheel_ += clicks; }
    void fingerDown(std::int64_t device, Vector2 position);
    void fingerMoved(std::int64_t device, Vector2 position);
    void fingerUp(std::int64_t device, Vector2 position);
    /// With the cursor locked every motion turns the view, not only with the right button.
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    /// The game's keyboard layout (flying reads the keys as kHeliKeyAxes).
    void setKeyLayout(KeyLayout layout) { layout_ = layout; }
    /// Lets go of every key, button and touch (the window lost focus).
    void releaseAll();

    void sample(InputFrame& frame, float unscaledDeltaTime) override;

private:
    struct Finger {
        std::int64_t device;
        int id;
        Vector2 position;
        Vector2 reported;
        bool unreported = true;  // Began not yet sampled
        bool lifted = false;
        bool ended = false;  // Ended sampled: gone after this frame
    };
    bool key(DeviceKey k) const { return keys_[static_cast<size_t>(k)] || keyTaps_[static_cast<size_t>(k)]; }
    Finger* finger(std::int64_t device);

    std::string typed_;
    std::array<bool, static_cast<size_t>(DeviceKey::Count)> keys_{};
    std::array<bool, static_cast<size_t>(DeviceKey::Count)> keyTaps_{};
    std::array<bool, 3> buttons_{};
    std::array<bool, 3> buttonTaps_{};
    bool hasPointer_ = false;
    Vector2 pointer_;
    Vector2 motion_;
    float wheel_ = 0.0f;
    bool cursorLocked_ = false;
    KeyLayout layout_ = KeyLayout::Standard;
    std::vector<Finger> fingers_;
};

}  // namespace engine::desktop
