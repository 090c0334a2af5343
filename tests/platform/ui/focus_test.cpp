// Keyboard focus: Tab walks the buttons that can be reached on screen, Return clicks the
// focused one, and a dialogue on top keeps the focus among its own buttons.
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

struct Screen {
    World world;
    ScriptedInput& keys = world.service<ScriptedInput>();
    EventSystem& events = world.service<EventSystem>();
    GameObject& canvas = world.createObject("Canvas");
    // Keeps order and repeats, so comparing the whole list also catches a button clicked twice.
    std::vector<std::string> clicks;
    Screen() { canvas.addComponent<Canvas>(); }

    // Buttons go on the canvas unless a parent is given. Tests keep the returned reference to
    // compare it with the focused button.
    Button& button(const std::string& name, Vector2 pos, GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent ? parent : &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = {200, 80};
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        b.onClick.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void press(Key k) {
        keys.pressKey(k);
        world.runFrames(2);  // down, then up again, so the next press is a new one
    }
};

TEST(Focus, TabWalksTheButtonsInOrderAndReturnClicksTheFocusedOne) {
    Screen s;
    Button& a = s.button("A", {-300, 0});
    Button& shut = s.button("Shut", {0, 0});
    // Shut sits between A and C, so Tab has to step over it on the way.
    shut.interactable = false;
    Button& c = s.button("C", {300, 0});
    s.press(Key::Return);  // nothing focused yet: the first reachable button takes the focus
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_EQ(s.events.focused(), &a);
    s.press(Key::Tab);
    EXPECT_EQ(s.events.focused(), &c) << "a button that cannot be pressed is passed by";
    s.press(Key::Tab);
    EXPECT_EQ(s.events.focused(), &a) << "round again";
    s.press(Key::Return);
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"A"}));
    // Called directly, with no key and no frame, the move takes effect at once: from A past Shut
    // to C.
    s.events.moveFocus(true);
    EXPECT_EQ(s.events.focused(), &c);
}

TEST(Focus, ADialogueOnTopKeepsTheFocusAndAHiddenButtonLosesIt) {
    Screen s;
    Button& behind = s.button("Behind", {0, 0});
    // The focus is placed before the dialogue exists, so the dialogue has to take it away from a
    // button that already holds it.
    s.events.setFocus(&behind);
    auto& dialog = s.world.createObject("Dialog", &s.canvas);
    dialog.addComponent<RectTransform>().stretch();
    dialog.addComponent<Image>();
    Button& ok = s.button("Ok", {0, -200}, &dialog);
    // This Return only hands the focus to Ok; the next one clicks it.
    s.press(Key::Return);
    EXPECT_TRUE(s.clicks.empty()) << "the covered button is not clicked through the dialogue";
    EXPECT_EQ(s.events.focused(), &ok);
    s.press(Key::Tab);
    // Ok is the only button in reach, so Tab comes round to it again instead of going to the one
    // behind.
    EXPECT_EQ(s.events.focused(), &ok);
    s.press(Key::Return);
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"Ok"}));
    dialog.setActive(false);
    // No frame has run since the dialogue was hidden, so focused() itself must not report a button
    // that is no longer active.
    EXPECT_EQ(s.events.focused(), nullptr);
    s.press(Key::Tab);
    EXPECT_EQ(s.events.focused(), &behind);
}

TEST(Focus, AClickWithThePointerMovesTheFocusThere) {
    Screen s;
    s.button("A", {-300, 0});
    Button& b = s.button("B", {300, 0});
    // The pointer works in screen coordinates and the button's position counts from the canvas
    // centre at (960, 540), so B at x = 300 is hit at 1260.
    s.keys.clickMouse({960 + 300, 540});
    s.world.runFrames(3);
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"B"}));
    // No key was pressed, so the focus on B comes from the click alone. A was created first and
    // would be the first choice for the keyboard.
    EXPECT_EQ(s.events.focused(), &b);
}

}  // namespace
