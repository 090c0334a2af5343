// The menus' arrow keys and the game pad move one focus, the event system's, and Enter (or the
// pad's A) presses the focused button exactly once.
#include <gtest/gtest.h>

#include "menus/menu_keyboard.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"

namespace {

TEST(SharedFocus, AnArrowFocusedButtonIsPressedOnceByEnter) {
    engine::World world;
    auto& input = world.service<engine::ScriptedInput>();
    auto& events = world.service<engine::EventSystem>();
    std::vector<std::string> pressed;
    world.registerScene(7, "Keys", [&](engine::Scene& s) {
        auto& canvas = s.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<patrol::MenuKeyboard>();
        auto& menu = patrol::prefab::menuPanel(s, "Menu", canvas, true);
        for (const char* name : {"Buy", "Back"}) {
            patrol::prefab::menuButton(s, name, menu, {0, name[1] == 'u' ? 100.0f : -100.0f}, name,
                                       patrol::prefab::ButtonRole::Other,
                                       [&pressed, name] { pressed.push_back(name); });
        }
    });
    world.loadSceneNow(7);
    world.runFrames(1);
    input.setAxis("Vertical", -1);
    world.runFrames(2);
    input.setAxis("Vertical", 0);
    world.runFrames(1);
    ASSERT_NE(events.selected(), nullptr);
    EXPECT_EQ(events.selected()->name(), "Buy");
    input.press("Submit");
    world.runFrames(2);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Buy"})) << "once, not by each of the two";
    // The focus stays after the press; one step down is Back, the only one pressed next.
    input.setAxis("Vertical", -1);
    world.runFrames(2);
    input.setAxis("Vertical", 0);
    world.runFrames(1);
    input.press("Submit");
    world.runFrames(2);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Buy", "Back"}));
}

}  // namespace
