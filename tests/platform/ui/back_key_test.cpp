// The back key presses the topmost cancel button within reach, once a press, and says so to
// whoever else listens for the key.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

using namespace engine;

namespace {

// The world is declared first because the references below are initialised from it. Listeners made
// by button() capture this, so a Screen has to stay where it was built.
struct Screen {
    World world;
    ScriptedInput& keys = world.service<ScriptedInput>();
    EventSystem& events = world.service<EventSystem>();
    GameObject& canvas = world.createObject("Canvas");
    std::vector<std::string> clicks;
    Screen() { canvas.addComponent<Canvas>(); }

    Button& button(const std::string& name, Vector2 pos, GameObject& parent, bool cancel) {
        auto& o = world.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = {200, 80};
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        b.cancelButton = cancel;
        b.onClick.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // The stretched image covers the whole canvas, which puts the buttons behind it out of reach.
    GameObject& dialog() {
        auto& d = world.createObject("Dialog", &canvas);
        d.addComponent<RectTransform>().stretch();
        d.addComponent<Image>();
        return d;
    }
    // One frame has the key down and the next lets it go, so a following call counts as a new
    // press.
    void back() {
        keys.pressKey(Key::Escape);
        world.runFrames(2);
    }
};

TEST(BackKey, ClosesTheDialogueOnTopFirstThenGoesBackOneStepAPress) {
    Screen s;
    s.button("Play", {0, 200}, s.canvas, false);
    s.button("Back", {-500, -300}, s.canvas, true);
    auto& dialog = s.dialog();
    s.button("Close", {0, 0}, dialog, true);
    // Close is the dialogue's only child, so index 0 finds it.
    Button& closeRef = *dialog.transform().child(0).gameObject().getComponent<Button>();
    // Runs besides the listener that records the click. Hiding the dialogue uncovers Back for the
    // second press.
    closeRef.onClick.addListener([&dialog] { dialog.setActive(false); });
    s.back();
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"Close"})) << "the screen's Back is covered";
    s.back();
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"Close", "Back"}));
}

TEST(BackKey, TellsOthersThePressWasTakenWhileItIsHeld) {
    Screen s;
    s.back();
    EXPECT_FALSE(s.events.backKeyTaken()) << "no cancel button: the press is free for others";
    s.button("Back", {0, 0}, s.canvas, true);
    s.keys.pressKey(Key::Escape);
    // A single frame, unlike back(), so that the flag can be looked at while the key is still
    // down.
    s.world.runFrames(1);
    EXPECT_TRUE(s.events.backKeyTaken());
    s.world.runFrames(1);
    EXPECT_FALSE(s.events.backKeyTaken());
    // A button that cannot be pressed takes nothing.
    s.world.find("Canvas/Back")->getComponent<Button>()->interactable = false;
    s.back();
    // The one click is from the press above that was taken; the disabled button adds none.
    EXPECT_EQ(s.clicks.size(), 1u);
}

}  // namespace
