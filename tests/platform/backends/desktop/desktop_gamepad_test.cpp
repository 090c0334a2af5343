// A pad's state as the game reads it: named axes, named buttons and the back keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/backends/desktop/detail/desktop_gamepad.hpp"

using engine::InputFrame;
using engine::Key;
using engine::desktop::DesktopGamepad;
using engine::desktop::PadState;

namespace {

// Starts from an empty frame, so the result comes from this pad alone; map itself adds to whatever
// frame it is given.
InputFrame mapped(const PadState& pad, float dt = 1.0f / 60.0f) {
    InputFrame frame;
    DesktopGamepad::map(pad, dt, frame);
    return frame;
}

// A missing axis reads as 0, so an expected 0 accepts both an absent entry and a stored zero.
// APadAtRestSaysNothing is the test that insists on absence.
float axis(const InputFrame& f, const char* name) {
    auto it = f.axes.find(name);
    return it == f.axes.end() ? 0.0f : it->second;
}

TEST(Gamepad, APadAtRestSaysNothing) {
    const InputFrame f = mapped({});
    EXPECT_TRUE(f.axes.empty());
    EXPECT_TRUE(f.buttons.empty());
    for (bool k : f.keys) EXPECT_FALSE(k);
}

TEST(Gamepad, SticksDriveTheMoveAndLookAxes) {
    struct Case {
        const char* what;
        PadState::Axis axis;
        float value;
        const char* name;
        float expected;
    };
    // The look axes hold the turn for one frame, so a full push is the rate per second times
    // mapped's default step of 1/60 s.
    const float look = DesktopGamepad::kLookPerSecond / 60.0f;
    // The half-way case shows that the range outside the dead zone is stretched back to 0..1: with
    // a dead zone of 0.2, a raw 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. Without the stretch, the
    // axis would jump as the stick leaves the zone. Both sticks' Y axes change sign on the way.
    for (const Case c : {
             Case{"left stick right", PadState::LeftX, 1.0f, "Horizontal", 1.0f},
             Case{"left stick left", PadState::LeftX, -1.0f, "Horizontal", -1.0f},
             Case{"left stick pushed up (SDL's -Y)", PadState::LeftY, -1.0f, "Vertical", 1.0f},
             Case{"left stick pulled down", PadState::LeftY, 1.0f, "Vertical", -1.0f},
             Case{"left stick half way", PadState::LeftX, 0.6f, "Horizontal", 0.5f},
             Case{"left stick in the dead zone", PadState::LeftX, 0.15f, "Horizontal", 0.0f},
             Case{"right stick right", PadState::RightX, 1.0f, "Mouse X", look},
             Case{"right stick up looks up", PadState::RightY, -1.0f, "Mouse Y", look},
             Case{"right stick drift", PadState::RightY, 0.1f, "Mouse Y", 0.0f},
         }) {
        PadState pad;
        pad.axes[c.axis] = c.value;
        EXPECT_NEAR(axis(mapped(pad), c.name), c.expected, 1e-4f) << c.what;
    }
}

TEST(Gamepad, TheLookRateDoesNotDependOnTheFrameRate) {
    PadState pad;
    pad.axes[PadState::RightX] = 1.0f;
    // Each side multiplies the turn per frame by the frames per second, so both are the turn per
    // second and must agree.
    EXPECT_NEAR(30.0f * axis(mapped(pad, 1.0f / 30.0f), "Mouse X"),
                60.0f * axis(mapped(pad, 1.0f / 60.0f), "Mouse X"), 1e-4f);
}

TEST(Gamepad, ButtonsAndTriggersPressTheNamedButtons) {
    struct Case {
        const char* what;
        PadState pad;
        std::set<std::string> buttons;
    };
    // Triggers are axes rather than buttons, so they are set apart from the held list and default
    // to released.
    const auto with = [](std::initializer_list<PadState::Button> held, float leftTrigger = 0.0f,
                         float rightTrigger = 0.0f) {
        PadState p;
        for (auto b : held) p.buttons[b] = true;
        p.axes[PadState::LeftTrigger] = leftTrigger;
        p.axes[PadState::RightTrigger] = rightTrigger;
        return p;
    };
    // One control may press several names. The trigger cases put the pressing point somewhere
    // between 0.2 and 0.9. The shoulders are held together, so their case does not tell which of
    // them gives which name.
    const std::vector<Case> cases = {
        {"A", with({PadState::A}), {"Jump", "Submit"}},
        {"B", with({PadState::B}), {"Crouch", "Cancel"}},
        {"X", with({PadState::X}), {"Reload"}},
        {"Y", with({PadState::Y}), {"Inventory"}},
        {"shoulders", with({PadState::LeftShoulder, PadState::RightShoulder}), {"ThrowGrenade", "Melee"}},
        {"right trigger", with({}, 0.0f, 0.9f), {"Fire1"}},
        {"left trigger", with({}, 0.9f), {"Aim", "Fire2"}},
        {"a light touch on a trigger", with({}, 0.2f, 0.2f), {}},
        {"d-pad", with({PadState::DpadUp, PadState::DpadLeft}), {"NavigateUp", "NavigateLeft"}},
    };
    for (const Case& c : cases) {
        const InputFrame f = mapped(c.pad);
        // Comparing whole sets makes an extra button fail as well as a missing one; the copy gives
        // both sides the same type.
        EXPECT_EQ(std::set<std::string>(f.buttons.begin(), f.buttons.end()), c.buttons) << c.what;
    }
}

TEST(Gamepad, TheDpadAlsoSteersAndTheStickAlsoNavigates) {
    PadState pad;
    pad.buttons[PadState::DpadDown] = true;
    EXPECT_FLOAT_EQ(axis(mapped(pad), "Vertical"), -1.0f);
    PadState stick;
    stick.axes[PadState::LeftX] = 0.9f;
    EXPECT_EQ(mapped(stick).buttons.count("NavigateRight"), 1u);
    // 0.4 is outside the dead zone, so the stick still steers, but navigation needs a stronger
    // push, somewhere between 0.4 and 0.9.
    stick.axes[PadState::LeftX] = 0.4f;
    EXPECT_EQ(mapped(stick).buttons.count("NavigateRight"), 0u)
        << "a light push steers without jumping focus";
}

TEST(Gamepad, StartAndBackAreTheEscapeAndBackKeys) {
    PadState pad;
    pad.buttons[PadState::Start] = true;
    EXPECT_TRUE(mapped(pad).keys[static_cast<size_t>(Key::Escape)]);
    PadState back;
    back.buttons[PadState::Back] = true;
    EXPECT_TRUE(mapped(back).keys[static_cast<size_t>(Key::Back)]);
}

TEST(Gamepad, TwoPadsTogetherKeepTheStrongerPush) {
    PadState weak, strong;
    weak.axes[PadState::LeftX] = 0.5f;
    strong.axes[PadState::LeftX] = -1.0f;
    InputFrame f;
    // Both pads write into one frame, the weaker first. The push with the larger magnitude must
    // win with its sign: a sum of the two would not reach -1, and a plain maximum would keep the
    // weak positive value.
    DesktopGamepad::map(weak, 1.0f / 60.0f, f);
    DesktopGamepad::map(strong, 1.0f / 60.0f, f);
    EXPECT_FLOAT_EQ(axis(f, "Horizontal"), -1.0f);
}

}  // namespace
