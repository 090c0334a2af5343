// Typing into an input field: a click starts the edit, text and Backspace change it (a whole
// character at a time), Return ends it, and a click elsewhere ends it too.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"

using namespace engine;

namespace {

TEST(Typing, AClickedFieldTakesTheTextUntilReturn) {
    World world;
    auto& input = world.service<ScriptedInput>();
    auto& events = world.service<EventSystem>();
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto& o = world.createObject("Field", &canvas);
    o.addComponent<RectTransform>().sizeDelta = {400, 80};
    o.addComponent<Image>();
    auto& field = o.addComponent<InputField>();
    std::vector<std::string> ended;
    field.onEndEdit.addListener([&ended](const std::string& t) { ended.push_back(t); });

    input.type("ignored");
    world.runFrames(1);
    EXPECT_EQ(field.text(), "") << "nothing is typed into a field not clicked";
    input.clickMouse({960, 540});
    world.runFrames(3);
    ASSERT_EQ(events.editing(), &field);
    input.type("Sgt Ad\xC3\xA9");  // "Sgt Adé"
    world.runFrames(1);
    EXPECT_EQ(field.text(), "Sgt Ad\xC3\xA9");
    input.pressKey(Key::Backspace);
    world.runFrames(2);
    EXPECT_EQ(field.text(), "Sgt Ad") << "the two bytes of the é go together";
    input.pressKey(Key::Return);
    world.runFrames(2);
    EXPECT_EQ(ended, (std::vector<std::string>{"Sgt Ad"}));
    EXPECT_EQ(events.editing(), nullptr);
    input.type("x");
    world.runFrames(1);
    EXPECT_EQ(field.text(), "Sgt Ad");

    input.clickMouse({960, 540});
    world.runFrames(3);
    input.clickMouse({100, 100});  // beside the field
    world.runFrames(3);
    EXPECT_EQ(events.editing(), nullptr);
}

}  // namespace
