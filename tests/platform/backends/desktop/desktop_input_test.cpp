// Keyboard, mouse and touch turned into the frame's named input.
#include <gtest/gtest.h>

#include "platform/backends/desktop/detail/desktop_input.hpp"

using namespace engine;
using namespace engine::desktop;

namespace {

// Each call stands for one frame and uses up what lasts a single frame: taps, wheel steps, mouse
// motion and touch phases. Calling it twice therefore reads two frames, not the same one again.
InputFrame sample(DesktopInput& in) {
    InputFrame f;
    in.sample(f, 1.0f / 60.0f);
    return f;
}

TEST(DesktopInput, KeysDriveTheAxesAndOppositeKeysCancel) {
    DesktopInput in;
    in.keyChanged(DeviceKey::W, true);
    // The arrow keys and the letter keys share the axes, so Left can be cancelled by D below.
    in.keyChanged(DeviceKey::Left, true);
    auto f = sample(in);
    EXPECT_FLOAT_EQ(f.axes["Vertical"], 1.0f);
    EXPECT_FLOAT_EQ(f.axes["Horizontal"], -1.0f);
    in.keyChanged(DeviceKey::D, true);
    f = sample(in);
    // Cancelled keys leave the axis out of the frame instead of storing 0. The check uses count
    // because reading through [] would insert the entry.
    EXPECT_EQ(f.axes.count("Horizontal"), 0u);
    // W has to be let go first, or Down would cancel it and the axis would be gone.
    in.keyChanged(DeviceKey::W, false);
    in.keyChanged(DeviceKey::Down, true);
    EXPECT_FLOAT_EQ(sample(in).axes["Vertical"], -1.0f);
}

TEST(DesktopInput, AKeyTappedBetweenFramesIsHeldForOneFrame) {
    DesktopInput in;
    in.keyChanged(DeviceKey::Space, true);
    // The release comes before any sample, so the press must be remembered until the next frame
    // has reported it. Escape stays down beside it to show that a held key outlives that frame.
    in.keyChanged(DeviceKey::Space, false);
    in.keyChanged(DeviceKey::Escape, true);
    auto f = sample(in);
    EXPECT_EQ(f.buttons.count("Jump"), 1u);
    EXPECT_TRUE(f.keys[static_cast<size_t>(Key::Space)]);
    EXPECT_TRUE(f.keys[static_cast<size_t>(Key::Escape)]);
    f = sample(in);
    EXPECT_EQ(f.buttons.count("Jump"), 0u);
    EXPECT_TRUE(f.keys[static_cast<size_t>(Key::Escape)]);  // still held
}

TEST(DesktopInput, ButtonsFollowTheirKeysAndMouseButtons) {
    struct Case {
        DeviceKey key;
        const char* button;
    };
    const Case cases[] = {
        {DeviceKey::LeftControl, "Fire1"}, {DeviceKey::C, "Crouch"},    {DeviceKey::R, "Reload"},
        {DeviceKey::G, "ThrowGrenade"},    {DeviceKey::F, "Melee"},     {DeviceKey::Tab, "Inventory"},
        {DeviceKey::LeftShift, "Fire2"},   {DeviceKey::Space, "Jump"},  {DeviceKey::Escape, "Cancel"},
        {DeviceKey::Num1, "Weapon1"},      {DeviceKey::Num7, "Weapon7"}};
    for (const Case& c : cases) {
        // A fresh input for each case keeps the keys of earlier cases from pressing the button
        // being checked.
        DesktopInput in;
        in.keyChanged(c.key, true);
        EXPECT_EQ(sample(in).buttons.count(c.button), 1u) << c.button;
    }
    DesktopInput in;
    in.mouseButtonChanged(0, true);
    in.mouseButtonChanged(1, true);
    in.mouseButtonChanged(7, true);  // an unknown button is ignored
    const auto f = sample(in);
    // Apart from the keys' buttons, so a press the interface takes can drop them.
    EXPECT_EQ(f.pointerBound[0].count("Fire1"), 1u);
    // pointerBound is indexed by mouse button, as pointerButtons is: 0 carries Fire1 and 1 carries
    // Aim.
    EXPECT_EQ(f.pointerBound[1].count("Aim"), 1u);
    EXPECT_EQ(f.buttons.count("Fire1"), 0u);
    EXPECT_EQ(f.pointerBound[1].count("Fire2"), 0u) << "aiming is not running: Shift runs";
    EXPECT_TRUE(f.pointerButtons[0]);
    EXPECT_TRUE(f.pointerButtons[1]);
    EXPECT_FALSE(f.pointerButtons[2]);
}

TEST(DesktopInput, TheWheelTurnsForTheFrameItMoved) {
    DesktopInput in;
    in.mouseWheel(1.0f);
    // Steps between two samples add up to 2, and the sample then clears them, so the next frame
    // has no wheel axis at all.
    in.mouseWheel(1.0f);
    EXPECT_FLOAT_EQ(sample(in).axes["Mouse ScrollWheel"], 2.0f);
    EXPECT_EQ(sample(in).axes.count("Mouse ScrollWheel"), 0u);
    in.mouseWheel(-1.0f);
    EXPECT_FLOAT_EQ(sample(in).axes["Mouse ScrollWheel"], -1.0f);
}

TEST(DesktopInput, MouseMotionTurnsTheViewOnlyWhileTheRightButtonIsHeldOrTheCursorIsLocked) {
    DesktopInput in;
    // The arguments are the new position and the motion. The position reaches the frame even when
    // the motion does not turn the view.
    in.mouseMoved({100, 200}, {10, 0});
    auto f = sample(in);
    EXPECT_TRUE(f.hasPointer);
    EXPECT_EQ(f.pointer, (Vector2{100, 200}));
    EXPECT_EQ(f.axes.count("Mouse X"), 0u);
    in.mouseButtonChanged(1, true);
    in.mouseMoved({110, 195}, {10, -5});
    // Motions within one frame are summed: 10 + 10 across and -5 + 0 up, each then scaled by
    // kLookPerPixel.
    in.mouseMoved({120, 195}, {10, 0});
    f = sample(in);
    EXPECT_FLOAT_EQ(f.axes["Mouse X"], 20 * DesktopInput::kLookPerPixel);
    EXPECT_FLOAT_EQ(f.axes["Mouse Y"], -5 * DesktopInput::kLookPerPixel);
    EXPECT_EQ(sample(in).axes.count("Mouse X"), 0u);  // motion is per frame
    // With the right button released, the cursor lock alone must let the motion through.
    in.mouseButtonChanged(1, false);
    in.setCursorLocked(true);
    // The position stays the same while the motion is 4, so the turn has to come from the motion
    // and not from a difference of positions.
    in.mouseMoved({120, 195}, {0, 4});
    EXPECT_FLOAT_EQ(sample(in).axes["Mouse Y"], 4 * DesktopInput::kLookPerPixel);
}

TEST(DesktopInput, TouchesGoThroughTheirPhasesWithSmallIds) {
    DesktopInput in;
    // The device's finger number can be anything; the frame gets the lowest free id instead, so
    // 9001 becomes 0 and 42 becomes 1.
    in.fingerDown(9001, {10, 10});
    auto f = sample(in);
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(f.touches[0].fingerId, 0);
    EXPECT_EQ(sample(in).touches[0].phase, TouchPhase::Stationary);
    in.fingerMoved(9001, {15, 12});
    in.fingerDown(42, {500, 500});
    f = sample(in);
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
    // The finger went from (10, 10) to (15, 12) since the last sample, so the delta is (5, 2).
    EXPECT_EQ(f.touches[0].deltaPosition, (Vector2{5, 2}));
    EXPECT_EQ(f.touches[1].fingerId, 1);
    in.fingerUp(9001, {15, 12});
    // The lifted finger is still listed for this one frame, as Ended, and is dropped by the next
    // sample.
    f = sample(in);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    f = sample(in);
    ASSERT_EQ(f.touches.size(), 1u);  // the lifted finger is gone; its id is free again
    // Finger 42 keeps id 1, so the newcomer takes the freed 0, although it stands last in the
    // list.
    in.fingerDown(77, {1, 1});
    EXPECT_EQ(sample(in).touches.back().fingerId, 0);
}

TEST(DesktopInput, ATapBetweenFramesReadsBeganThenEnded) {
    DesktopInput in;
    in.fingerDown(5, {30, 40});
    in.fingerUp(5, {30, 40});
    auto f = sample(in);
    // Down and up both came before this sample, yet the end is held back a frame so that the touch
    // is seen to begin. It takes three samples until the list is empty.
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    f = sample(in);
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(sample(in).touches.empty());
}

TEST(DesktopInput, LosingFocusLetsGoOfEverything) {
    DesktopInput in;
    in.keyChanged(DeviceKey::W, true);
    in.mouseButtonChanged(0, true);
    in.fingerDown(1, {0, 0});
    // This frame reports the touch's beginning. Without it the touch would still read Began after
    // releaseAll, as the tap test above shows.
    sample(in);
    in.releaseAll();
    const auto f = sample(in);
    EXPECT_EQ(f.axes.count("Vertical"), 0u);
    EXPECT_FALSE(f.pointerButtons[0]);
    // Keys and mouse buttons simply go up, but the touch is still reported once as Ended, so
    // whoever follows the finger learns that it has gone.
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
}

}  // namespace

TEST(DesktopInput, FlyingTheKeysLeanTurnRollAndLift) {
    struct Case {
        DeviceKey key;
        const char* axis;
        float value;
    };
    const Case cases[] = {
        {DeviceKey::W, "Mouse X", 1.0f},      {DeviceKey::Down, "Mouse X", -1.0f},
        {DeviceKey::A, "Horizontal", -1.0f},  {DeviceKey::Right, "Horizontal", 1.0f},
        {DeviceKey::E, "Mouse Y", 1.0f},      {DeviceKey::Q, "Mouse Y", -1.0f},
        {DeviceKey::Space, "Vertical", 1.0f}, {DeviceKey::LeftShift, "Vertical", -1.0f},
    };
    for (const Case& c : cases) {
        DesktopInput in;
        // The layout decides which axis a key drives: here W leans through Mouse X, where the
        // standard layout gives it Vertical.
        in.setKeyLayout(KeyLayout::Helicopter);
        in.keyChanged(c.key, true);
        const auto f = sample(in);
        // This must stop the case on failure, because at() below throws for a missing axis.
        ASSERT_EQ(f.axes.count(c.axis), 1u) << c.axis;
        EXPECT_FLOAT_EQ(f.axes.at(c.axis), c.value) << c.axis;
        EXPECT_EQ(f.axes.size(), 1u) << "one key, one axis";
        EXPECT_TRUE(f.buttons.empty()) << "Space does not jump, Shift does not run";
    }
    // The mouse leans beside the keys; back on the ground W is the throttle again.
    DesktopInput in;
    in.setKeyLayout(KeyLayout::Helicopter);
    in.keyChanged(DeviceKey::W, true);
    in.setCursorLocked(true);
    in.mouseMoved({0, 0}, {10, 0});
    // Key and mouse share the axis and are added: 1 for the held W plus ten pixels of motion.
    EXPECT_FLOAT_EQ(sample(in).axes["Mouse X"], 1.0f + 10 * DesktopInput::kLookPerPixel);
    // W is still down across the change and needs no new press; the next sample reads it by the
    // new layout. The mouse motion was used up by the sample before, so Mouse X is gone.
    in.setKeyLayout(KeyLayout::Standard);
    const auto ground = sample(in);
    EXPECT_FLOAT_EQ(ground.axes.at("Vertical"), 1.0f);
    EXPECT_EQ(ground.axes.count("Mouse X"), 0u);
}
