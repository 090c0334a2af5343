#pragma once
// Which keys, pointer buttons and drags feed which named buttons and axes. One table for every
// binding of the desktop (keyboard and mouse); a device backend reads it, so binding another key
// is one row here (and, for a key the backend does not know yet, one entry in DeviceKey and in
// the backend's key map).
#include <string_view>

#include "platform/input/input.hpp"

namespace engine {

/// The keyboard keys the game reads.
enum class DeviceKey {
    A,
    D,
    W,
    S,
    Left,
    Right,
    Up,
    Down,
    Space,
    C,
    R,
    G,
    F,
    Tab,
    Escape,
    Back,
    Return,
    LeftShift,
    LeftControl,
    RightControl,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Backspace,
    F9,
    Q,
    E,
    Count
};

/// The button the record key holds.
inline constexpr std::string_view kRecordButton = "Record";

/// A key that holds a named button down.
struct KeyButtonBinding {
    DeviceKey key;
    std::string_view button;
};

/// On foot: Shift runs (the run button is "Fire2"), C crouches, Space jumps, Escape goes back;
/// Control fires; R, G, F and Tab are the gun keys, 1 to 7 draw a gun; Return submits; F9 starts
/// and stops a record of the run (or writes the bug report asked for).
inline constexpr KeyButtonBinding kKeyButtons[] = {
    {DeviceKey::LeftShift, "Fire2"}, {DeviceKey::C, "Crouch"},          {DeviceKey::Space, "Jump"},
    {DeviceKey::Escape, "Cancel"},   {DeviceKey::LeftControl, "Fire1"}, {DeviceKey::RightControl, "Fire1"},
    {DeviceKey::R, "Reload"},        {DeviceKey::G, "ThrowGrenade"},    {DeviceKey::F, "Melee"},
    {DeviceKey::Tab, "Inventory"},   {DeviceKey::Return, "Submit"},     {DeviceKey::Num1, "Weapon1"},
    {DeviceKey::Num2, "Weapon2"},    {DeviceKey::Num3, "Weapon3"},      {DeviceKey::Num4, "Weapon4"},
    {DeviceKey::Num5, "Weapon5"},    {DeviceKey::Num6, "Weapon6"},      {DeviceKey::Num7, "Weapon7"},
    {DeviceKey::F9, kRecordButton},
};

/// A pair of keys that drives a named axis: `plus` to +1, `minus` to -1, both to 0.
struct KeyAxisBinding {
    DeviceKey plus;
    DeviceKey minus;
    std::string_view axis;
};

/// Flying (KeyLayout::Helicopter): W/S (or the up and down arrows) lean forward and back, A/D
/// (or the left and right arrows) turn, Q/E roll to the side, Space climbs and Shift descends.
/// The mouse still leans and rolls beside the keys. Space and Shift leave "Jump" and "Fire2"
/// alone while flying.
inline constexpr KeyAxisBinding kHeliKeyAxes[] = {
    {DeviceKey::W, DeviceKey::S, "Mouse X"},    {DeviceKey::Up, DeviceKey::Down, "Mouse X"},
    {DeviceKey::D, DeviceKey::A, "Horizontal"}, {DeviceKey::Right, DeviceKey::Left, "Horizontal"},
    {DeviceKey::E, DeviceKey::Q, "Mouse Y"},    {DeviceKey::Space, DeviceKey::LeftShift, "Vertical"},
};

/// The mouse wheel, in clicks for the frame it turned (positive away from the player).
inline constexpr std::string_view kWheelAxis = "Mouse ScrollWheel";

/// A key that also reads as one of the engine's keys.
struct KeyKeyBinding {
    DeviceKey key;
    Key engineKey;
};

inline constexpr KeyKeyBinding kKeyKeys[] = {
    {DeviceKey::Escape, Key::Escape},
    {DeviceKey::Back, Key::Back},
    {DeviceKey::Space, Key::Space},
    {DeviceKey::Return, Key::Return},
    {DeviceKey::Tab, Key::Tab},
    {DeviceKey::LeftShift, Key::LeftShift},
    {DeviceKey::LeftControl, Key::LeftControl},
    {DeviceKey::Backspace, Key::Backspace},
};

/// A pointer button (0 left, 1 right, 2 middle) that holds a named button down.
struct PointerButtonBinding {
    int pointerButton;
    std::string_view button;
};

/// Left fires, right aims (and, held, turns the view when the pointer is free), middle is "Fire3".
inline constexpr PointerButtonBinding kPointerButtons[] = {{0, "Fire1"}, {1, "Aim"}, {2, "Fire3"}};

/// The pointer button that turns the view while held, when the pointer is not captured.
inline constexpr int kLookPointerButton = 1;

/// Look axes ("Mouse X", "Mouse Y") per pixel of pointer motion. The on-foot look turns 6 degrees
/// a unit, so a mouse turns the player 0.3 degrees a pixel (90 degrees in 300 pixels).
inline constexpr float kLookPerPixel = 0.05f;

/// Look axes per full screen width of a look drag: the same share of the screen turns the view
/// as far on any phone (at 6 degrees a unit, a drag across the screen is a full turn).
inline constexpr float kTouchLookPerScreenWidth = 60.0f;

/// Touch screens on foot: a finger that comes down at or right of this share of the screen's
/// width turns the view as it moves; one that comes down left of it is the move stick.
inline constexpr float kTouchLookFromX = 0.5f;

/// The move stick's reach, as a share of the screen's height: a finger this far from where it
/// came down moves at full speed.
inline constexpr float kTouchStickReach = 0.1f;

}  // namespace engine
