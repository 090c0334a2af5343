// Menus by keyboard: the arrows move the focus over the buttons of the screen on top, Enter
// presses the focused one.
#include "menus/menu_keyboard.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"

namespace {

// Builds one canvas carrying the keyboard component, a menu with buttons A, B and C, and an
// inactive dialog with its own OK button nested inside that menu. Each click appends the button's
// name to `pressed`, so a test drives the scripted input, lets frames pass, then reads the focus
// from `focusedName()` and the clicks from `pressed`.
class MenuKeyboardTest : public ::testing::Test {
protected:
    MenuKeyboardTest() {
        world.registerScene(7, "Keys", [this](engine::Scene& s) {
            auto& canvas = s.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            keys = &canvas.addComponent<patrol::MenuKeyboard>();
            auto& menu = patrol::prefab::menuPanel(s, "Menu", canvas, true);
            for (const char* name : {"A", "B", "C"}) {
                patrol::prefab::menuButton(s, name, menu, {0, 0}, name, patrol::prefab::ButtonRole::Other,
                                           [this, name] { pressed.push_back(name); });
            }
            dialog = &patrol::prefab::menuPanel(s, "Dialog", menu, false);
            patrol::prefab::menuButton(s, "OK", *dialog, {0, 0}, "OK", patrol::prefab::ButtonRole::Main,
                                       [this] { pressed.push_back("OK"); });
        });
        // The scene builder runs on this load, so `keys` and `dialog` are null until here.
        world.loadSceneNow(7);
        world.runFrames(1);
    }
    // One complete push: the axis is held for two frames, then back at zero for one. A held axis
    // steps only once, so without the release a second push the same way would count as the same
    // hold. -1 is down, 1 is up.
    void push(float vertical) {
        input().setAxis("Vertical", vertical);
        world.runFrames(2);
        input().setAxis("Vertical", 0);
        world.runFrames(1);
    }
    void enter() {
        input().press("Submit");
        world.runFrames(2);
    }
    engine::ScriptedInput& input() { return world.service<engine::ScriptedInput>(); }
    std::string focusedName() { return keys->focused() ? keys->focused()->gameObject().name() : "none"; }

    engine::World world;
    patrol::MenuKeyboard* keys = nullptr;
    engine::GameObject* dialog = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(MenuKeyboardTest, DownStepsThroughTheButtonsOncePerPushAndWraps) {
    EXPECT_EQ(focusedName(), "none");
    input().setAxis("Vertical", -1);
    world.runFrames(5);  // held: one step only
    EXPECT_EQ(focusedName(), "A");
    input().setAxis("Vertical", 0);
    world.runFrames(1);
    push(-1);
    EXPECT_EQ(focusedName(), "B");
    // From B the first push up lands on A, the second wraps to C.
    push(1);
    push(1);
    EXPECT_EQ(focusedName(), "C");  // up from the first wraps to the last
}

TEST_F(MenuKeyboardTest, EnterPressesTheFocusedButtonAndOnlyThat) {
    // With nothing focused, Enter only shows where the focus is.
    enter();
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(focusedName(), "A");
    // The first Enter left the focus on A, so one step down reaches B.
    push(-1);
    enter();
    EXPECT_EQ(pressed, std::vector<std::string>{"B"});
}

TEST_F(MenuKeyboardTest, AnOpenDialogueTakesTheKeysAndTheFocusedLookIsPutBack) {
    push(-1);
    auto* a = world.find("Canvas/Menu/A")->getComponent<engine::Image>();
    const engine::Color normal = patrol::prefab::colours::kOther;
    EXPECT_NE(a->color, normal);  // shown focused
    // The dialog is a child of the menu, so A, B and C remain active beneath it; the single
    // reachable button below shows that they are left out all the same.
    dialog->setActive(true);
    world.runFrames(1);
    EXPECT_EQ(a->color, normal);
    EXPECT_EQ(keys->reachable().size(), 1u);
    push(-1);
    EXPECT_EQ(focusedName(), "OK");
    enter();
    EXPECT_EQ(pressed, std::vector<std::string>{"OK"});
}

}  // namespace

#include "platform/packages/ads/ad_overlay.hpp"

namespace {

TEST_F(MenuKeyboardTest, AnAdvertOnScreenTakesTheKeys) {
    world.service<engine::AdOverlay>().showFullScreen("Advertisement", "test", {});
    push(-1);
    enter();
    EXPECT_EQ(focusedName(), "none");
    EXPECT_TRUE(pressed.empty());
    world.service<engine::AdOverlay>().hideFullScreen();
    world.runFrames(1);
    // Landing on A rather than B shows that the push made during the advert was dropped, not
    // remembered.
    push(-1);
    EXPECT_EQ(focusedName(), "A");
}

}  // namespace

#include "platform/ui/event_system.hpp"

namespace {

TEST_F(MenuKeyboardTest, AFocusMovedByTheGamePadIsShownAndTheArrowsGoOnFromIt) {
    input().press("NavigateDown");  // the first move shows where the focus is
    world.runFrames(2);
    EXPECT_EQ(focusedName(), "A");
    auto* a = world.find("Canvas/Menu/A")->getComponent<engine::Image>();
    EXPECT_NE(a->color, patrol::prefab::colours::kOther);
    // One step gives B only if the arrows start from the pad's focus; an arrow focus of its own
    // would begin at A.
    push(-1);
    EXPECT_EQ(focusedName(), "B");
    EXPECT_EQ(world.service<engine::EventSystem>().selected(), world.find("Canvas/Menu/B"));
}

}  // namespace
