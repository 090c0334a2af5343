#pragma once
// Input held by tests and scripts: press a button for one frame, hold it for a while, set an
// axis, tap the screen, put fingers down, move them and lift them. Durations count real time, so
// they run while the game is paused.
#include <map>
#include <string>
#include <vector>

#include "platform/input/input.hpp"

namespace engine {

class ScriptedInput final : public InputSource {
public:
    explicit ScriptedInput(World& world);
    ~ScriptedInput() override;

    /// Down for exactly one frame (the next one).
    void press(const std::string& button) { holds_[button] = Hold{0.0f, true}; }
    /// Held from the next frame for `seconds` of real time.
    void hold(const std::string& button, float seconds) { holds_[button] = Hold{seconds, false}; }
    /// Held from the next frame until released.
    void holdDown(const std::string& button) { holds_[button] = Hold{kHeld, false}; }
    void release(const std::string& button) { holds_.erase(button); }
    void setAxis(const std::string& name, float value);
    void pressKey(Key key) { keyFrames_[static_cast<size_t>(key)] = 1; }
    /// A key held down (or let go) from the next frame on.
    void setKey(Key key, bool down) { heldKeys_[static_cast<size_t>(key)] = down; }
    /// A pointer button (0 left, 1 right, 2 middle) held down (or let go) from the next frame on.
    void setPointerButton(int button, bool down);
    /// A touch as the next frame reports it, phase and motion included (a recording's touches).
    void addTouch(const Touch& touch) { touches_.push_back(touch); }
    /// A touch that begins next frame at `position` and ends the frame after.
    void tap(Vector2 position);
    void setPointer(Vector2 position);
    /// A finger that comes down next frame and stays until lifted; false when `id` is down.
    bool touchDown(int id, Vector2 position);
    /// Moves a finger that is down; false when `id` is not down.
    bool touchMove(int id, Vector2 position);
    /// Lifts a finger: it reports Ended next frame; false when `id` is not down.
    bool touchUp(int id);
    bool fingerDown(int id) const;
    /// The script no longer holds the pointer: it stays where it was, or goes where a touch
    /// takes it.
    void releasePointer() { hasPointer_ = false; }
    /// Text typed in the next frame, as a keyboard would deliver it.
    void type(std::string text) { typed_ += std::move(text); }
    /// A left mouse click at `position`: the button goes down next frame, up the frame after.
    void clickMouse(Vector2 position);
    /// A swipe of the primary button (a finger or the left mouse button): down next frame at
    /// `from`, moving evenly to `to` over `seconds` of real time, up the frame after it arrives.
    void swipe(Vector2 from, Vector2 to, float seconds);
    bool idle() const {
        return holds_.empty() && pendingTaps_.empty() && activeTap_ == 0 && pendingClicks_.empty() &&
               activeClick_ == 0 && !swipe_.active && fingers_.empty();
    }

    void sample(InputFrame& frame, float unscaledDeltaTime) override;

private:
    static constexpr float kHeld = 1e30f;  // no end: until released
    struct Hold {
        float remaining;
        bool oneFrame;
    };
    World* world_;
    std::map<std::string, Hold> holds_;
    std::map<std::string, float> axes_;
    std::array<int, static_cast<size_t>(Key::Count)> keyFrames_{};
    std::array<bool, static_cast<size_t>(Key::Count)> heldKeys_{};
    std::array<bool, 3> pointerButtons_{};
    std::vector<Touch> touches_;
    std::vector<Vector2> pendingTaps_;
    int activeTap_ = 0;  // frames of the current tap that are left
    Vector2 tapPosition_;
    std::vector<Vector2> pendingClicks_;
    int activeClick_ = 0;  // frames of the current click that are left
    Vector2 clickPosition_;
    struct Swipe {
        bool active = false;
        Vector2 from;
        Vector2 to;
        float seconds = 0.0f;
        float elapsed = -1.0f;  // below zero until its first frame
    };
    Swipe swipe_;
    void sampleSwipe(InputFrame& frame, float unscaledDeltaTime);
    // A held finger, reported as a device reports it: Began once, then Moved or Stationary each
    // frame, Ended once after it is lifted.
    struct Finger {
        int id = 0;
        Vector2 position;
        Vector2 reported;
        bool unreported = true;
        bool lifted = false;
        bool ended = false;
    };
    void sampleFingers(InputFrame& frame);
    std::vector<Finger> fingers_;
    std::string typed_;
    bool hasPointer_ = false;
    Vector2 pointer_;
};

}  // namespace engine
