#pragma once
// The on-screen input layer. Named axes and buttons, the pointer, touches and a few keys, merged
// each frame from every source (device backend, on-screen pads, scripts, recordings) before any
// component runs, so every hook of a frame reads the same input.
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/services.hpp"
#include "platform/math/vector2.hpp"

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// Which way the keyboard is read: on foot and in the ground vehicles, or flying.
enum class KeyLayout { Standard, Helicopter };

enum class Key { Escape, Back, Space, Return, Tab, LeftShift, LeftControl, Backspace, Count };

/// What one source holds this frame.
struct InputFrame {
    std::map<std::string, float, std::less<>> axes;
    std::set<std::string, std::less<>> buttons;
    std::array<bool, static_cast<size_t>(Key::Count)> keys{};
    bool hasPointer = false;
    Vector2 pointer;
    std::array<bool, 3> pointerButtons{};
    /// Named buttons a pointer button holds (a mouse click that fires): kept apart from
    /// `buttons` so a press that the interface takes does not reach them.
    std::array<std::set<std::string, std::less<>>, 3> pointerBound;
    std::vector<Touch> touches;
    /// Text typed this frame (UTF-8), for the input field being edited.
    std::string text;
};

/// A producer of input: the device backend, the on-screen pads, a script.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Adds this source's state for the frame that is starting.
    virtual void sample(InputFrame& frame, float unscaledDeltaTime) = 0;
};

/// Sees the merged input of every frame, before the touch look and move stick are worked out
/// from it (a recording: what it saw, fed back through a script, gives the same frame).
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void sampled(const InputFrame& frame, float unscaledDeltaTime) = 0;
};

/// The name a key has in scripts and records ("Escape", "LeftShift"); keyNamed is its inverse.
std::string_view keyName(Key key);
/// The key named `name`; Key::Count when there is none.
Key keyNamed(std::string_view name);

/// A touch phase's name in scripts and records ("began", "moved", ...); touchPhaseNamed is its
/// inverse, false when there is no such phase.
std::string_view touchPhaseName(TouchPhase phase);
bool touchPhaseNamed(std::string_view name, TouchPhase& out);

/// Smoothing of an axis: how fast it follows its raw value (units per second).
struct AxisSettings {
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;
    bool smoothed = false;
};

class Input final : public FrameSystem {
public:
    explicit Input(World& world);
    ~Input() override;

    // --- Named axes and buttons ------------------------------------------------------------
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    // --- Pointer, touches, keys ------------------------------------------------------------
    Vector2 mousePosition() const { return current_.pointer; }
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    int touchCount() const { return static_cast<int>(current_.touches.size()); }
    Touch getTouch(int index) const;
    const std::vector<Touch>& touches() const { return current_.touches; }
    bool getKey(Key key) const { return current_.keys[static_cast<size_t>(key)]; }
    bool getKeyDown(Key key) const;
    bool getKeyUp(Key key) const;
    /// The text typed this frame, UTF-8 (empty most frames).
    const std::string& inputString() const { return current_.text; }
    /// The Android back key arrives as Escape, as on the platform.
    bool backHeld() const { return getKey(Key::Back) || getKey(Key::Escape); }

    /// The interface took the press of pointer button `button`: until it is released, the named
    /// buttons it holds (left fires) read as up, unless a key or another source holds them too.
    void takePointerButton(int button);
    bool pointerButtonTaken(int button) const {
        return button >= 0 && button < 3 && pointerTaken_[static_cast<size_t>(button)];
    }

    /// The keyboard's layout this frame. A craft that wants its own asks every frame; with no
    /// ask during a frame, the next one reads the keyboard as standard again.
    KeyLayout keyLayout() const { return keyLayout_; }
    void askKeyLayout(KeyLayout layout) { askedLayout_ = layout; }

    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    /// Fingers that come down on the right half of the screen turn the view as they move
    /// (their motion adds to "Mouse X" and "Mouse Y"). Off until the game asks (on foot).
    bool touchLook() const { return touchLook_; }
    void setTouchLook(bool on) { touchLook_ = on; }
    /// A finger that comes down on the left half of the screen is a move stick: its offset
    /// from where it came down, over the stick's reach, drives "Horizontal" and "Vertical"
    /// (at most 1). Off until the game asks (on foot).
    bool touchMove() const { return touchMove_; }
    void setTouchMove(bool on) { touchMove_ = on; }
    /// True once a touch has come in this run: the player plays by touch, and the texts name
    /// the pads instead of the keys.
    bool touchSeen() const { return touchSeen_; }
    /// Touches also drive the pointer (on by default, as on a phone).
    bool simulateMouseWithTouches() const { return simulateMouse_; }
    void setSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }

    // --- Sources and settings --------------------------------------------------------------
    void addSource(InputSource& source);
    void removeSource(InputSource& source);
    void addObserver(InputObserver& observer);
    void removeObserver(InputObserver& observer);
    void setAxisSettings(const std::string& name, AxisSettings settings) { settings_[name] = settings; }

    /// The running world's input.
    static Input& current();

    void beginFrame() override;

private:
    void lookDrags();
    void moveStick();
    void pointerBindings();

    World* world_;
    std::vector<InputSource*> sources_;
    std::vector<InputObserver*> observers_;
    InputFrame current_;
    InputFrame previous_;
    std::map<std::string, float, std::less<>> smoothed_;
    std::map<std::string, AxisSettings, std::less<>> settings_;
    KeyLayout keyLayout_ = KeyLayout::Standard;
    KeyLayout askedLayout_ = KeyLayout::Standard;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    bool simulateMouse_ = true;
    bool touchLook_ = false;
    bool touchMove_ = false;
    bool touchSeen_ = false;
    std::array<bool, 3> pointerTaken_{};
    // Named buttons that only a pointer button holds this frame, by pointer button.
    std::array<std::set<std::string, std::less<>>, 3> heldByPointer_;
    std::set<int> lookFingers_;
    std::map<int, Vector2> moveFingers_;  // finger id -> where it came down
};

}  // namespace engine
