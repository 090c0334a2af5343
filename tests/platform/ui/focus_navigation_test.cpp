// The pad's focus: where it starts, how it moves, what clicks, and which buttons it can reach.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

using namespace engine;

namespace {

// A menu of four buttons in a square, as the pause and result panels lay theirs out:
//   TopLeft    TopRight
//   BottomLeft BottomRight
struct Menu {
    // Has to come before the references below, which are initialised from it in declaration order.
    World world;
    ScriptedInput& script = world.service<ScriptedInput>();
    EventSystem& events = world.service<EventSystem>();
    GameObject& canvas = world.createObject("Panels");
    // A name is added when its button is clicked, so an empty map means that nothing was clicked
    // at all.
    std::map<std::string, int> clicks;

    Menu() {
        canvas.addComponent<Canvas>();
        button("TopLeft", {-200, 100});
        button("TopRight", {200, 100});
        button("BottomLeft", {-200, -100});
        button("BottomRight", {200, -100});
    }
    // Without a parent the button goes on the menu's own canvas. The listener captures this, so
    // the Menu must not move.
    Button& button(const std::string& name, Vector2 pos, GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent ? parent : &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = {160, 80};
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        b.onClick.addListener([this, name] { ++clicks[name]; });
        return b;
    }
    // Two frames let the press begin and end, so calling it twice gives two separate presses and
    // not one that is held.
    void press(const char* button) {
        script.press(button);
        world.runFrames(2);
    }
    std::string focus() const { return events.selected() ? events.selected()->name() : "none"; }
};

TEST(PadFocus, TheFirstPressShowsTheFocusOnTheTopLeftButton) {
    for (const char* first : {"NavigateDown", "NavigateRight", "Submit"}) {
        // A fresh menu for each input, since only the first press on it shows the focus without
        // acting.
        Menu m;
        EXPECT_EQ(m.focus(), "none");
        m.press(first);
        EXPECT_EQ(m.focus(), "TopLeft") << first;
        EXPECT_TRUE(m.clicks.empty()) << first << " must not click on the first press";
    }
}

TEST(PadFocus, MovesGoToTheNeighbourInThatDirectionAndStopAtTheEdge) {
    Menu m;
    // Uses up the first press, which puts the focus on TopLeft without moving it, so the steps
    // below start from there.
    m.press("NavigateDown");
    struct Step {
        const char* press;
        const char* focus;
    };
    EXPECT_TRUE(m.world.find("TopLeft")->getComponent<Button>()->isFocused());
    // The second step right and the second step down change nothing: at the edge the focus neither
    // wraps round nor leaves the menu.
    for (const Step s : {Step{"NavigateRight", "TopRight"}, Step{"NavigateRight", "TopRight"},
                         Step{"NavigateDown", "BottomRight"}, Step{"NavigateLeft", "BottomLeft"},
                         Step{"NavigateDown", "BottomLeft"}, Step{"NavigateUp", "TopLeft"}}) {
        m.press(s.press);
        EXPECT_EQ(m.focus(), s.focus) << s.press;
    }
    EXPECT_FALSE(m.world.find("TopRight")->getComponent<Button>()->isFocused()) << "one button at a time";
}

TEST(PadFocus, SubmitClicksTheFocusedButtonOnce) {
    Menu m;
    // The first press shows the focus on TopLeft and the second moves it to TopRight.
    m.press("NavigateRight");
    m.press("NavigateRight");
    // The hold ends within the 0.6 seconds run, so the press, the time held and the release
    // together must give one click.
    m.script.hold("Submit", 0.5f);
    m.world.runFor(0.6f);
    EXPECT_EQ(m.clicks["TopRight"], 1);
    EXPECT_EQ(m.clicks.size(), 1u);
}

// The top row now has stops at x = -200, 200, 600 and 850, enough to tell one step from several.
TEST(PadFocus, HoldingADirectionRepeatsAfterADelayAlsoWhilePaused) {
    Menu m;
    m.button("FarRight", {600, 100});
    m.button("FarFarRight", {850, 100});
    m.press("NavigateRight");
    // With game time stopped, a repeat measured in scaled time would never come.
    m.world.clock().timeScale = 0.0f;  // the pause panel of a stopped game
    // Ends a tenth of a second short of the repeat delay, so only the step made by the press
    // itself may happen.
    m.script.hold("NavigateRight", EventSystem::kRepeatDelay - 0.1f);
    m.world.runFor(EventSystem::kRepeatDelay - 0.1f);
    EXPECT_EQ(m.focus(), "TopRight") << "one step, no repeat yet";
    m.script.hold("NavigateRight", 0.35f);
    m.world.runFor(0.35f);
    // FarFarRight is two steps from TopRight, so this takes more than a single move.
    EXPECT_EQ(m.focus(), "FarFarRight") << "held on: the repeats carry it along";
}

TEST(PadFocus, OnlyTheTopmostNavigableCanvasesButtonsTakeTheFocus) {
    Menu m;
    // A HUD of touch controls on top would steal the focus, but it says it is not for the pad.
    auto& hud = m.world.createObject("HUD");
    auto& hudCanvas = hud.addComponent<Canvas>();
    hudCanvas.sortingOrder = 5;
    hudCanvas.padNavigation = false;
    m.button("Fire", {0, 0}, &hud);
    // A panel above everything takes it.
    auto& dialog = m.world.createObject("Dialog");
    dialog.addComponent<Canvas>().sortingOrder = 10;
    m.button("Ok", {0, -300}, &dialog);
    m.press("NavigateUp");
    EXPECT_EQ(m.focus(), "Ok");
    dialog.setActive(false);
    // Submit finds no focus to click because Ok went away with its panel, so it acts as a first
    // press again and only shows the focus.
    m.press("Submit");
    EXPECT_EQ(m.focus(), "TopLeft") << "a focus that went away starts again on the panel below";
    EXPECT_TRUE(m.clicks.empty());
}

// Covers three ways for a button to be out of reach: its own flag, a group above it, and being
// inactive.
TEST(PadFocus, DisabledAndHiddenButtonsAreSkipped) {
    Menu m;
    m.world.find("TopRight")->getComponent<Button>()->interactable = false;
    auto& row = m.world.createObject("Row", &m.canvas);
    row.addComponent<RectTransform>().stretch();
    // Locked keeps its own interactable flag; the group's flag alone has to rule it out.
    row.addComponent<CanvasGroup>().interactable = false;
    m.button("Locked", {400, 100}, &row);
    m.world.find("BottomLeft")->setActive(false);
    m.press("NavigateRight");
    m.press("NavigateRight");
    // BottomRight is 400 to the right of TopLeft and 200 below it, so a move may go to a button
    // that is not in line.
    EXPECT_EQ(m.focus(), "BottomRight") << "the only way right goes down to it";
    m.press("NavigateUp");
    // TopLeft is higher up, but 400 to the side against 200 up, so it counts as left of
    // BottomRight and not as above it.
    EXPECT_EQ(m.focus(), "BottomRight") << "nothing above it can take the focus";
    m.press("NavigateLeft");
    EXPECT_EQ(m.focus(), "TopLeft") << "and back the way it came";
}

TEST(PadFocus, APointerPressLetsGoOfTheFocus) {
    Menu m;
    m.press("NavigateRight");
    // Far from all four buttons, which lie around the middle of the canvas at (960, 540), so it is
    // the press itself that drops the focus.
    m.script.tap({100, 100});
    m.world.runFrames(2);
    EXPECT_EQ(m.focus(), "none");
}

}  // namespace
