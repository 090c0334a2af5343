// Named buttons and axes as components see them during a frame.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/scripted_input.hpp"

using namespace engine;

namespace {

struct Seen {
    bool down = false, held = false, up = false;
};

class Reader : public Behaviour {
public:
    std::vector<Seen> frames;
    std::vector<float> vertical;
    void onUpdate() override {
        const Input& in = Input::current();
        frames.push_back({in.getButtonDown("Jump"), in.getButton("Jump"), in.getButtonUp("Jump")});
        vertical.push_back(in.getAxis("Vertical"));
    }
};

struct Fixture {
    World world;
    ScriptedInput& script = world.service<ScriptedInput>();
    Reader& reader = world.createObject("r").addComponent<Reader>();
};

TEST(Input, APressIsDownHeldForOneFrameThenUp) {
    Fixture f;
    f.script.press("Jump");
    f.world.runFrames(3);
    ASSERT_EQ(f.reader.frames.size(), 3u);
    EXPECT_TRUE(f.reader.frames[0].down && f.reader.frames[0].held && !f.reader.frames[0].up);
    EXPECT_TRUE(!f.reader.frames[1].down && !f.reader.frames[1].held && f.reader.frames[1].up);
    EXPECT_FALSE(f.reader.frames[2].held || f.reader.frames[2].up);
}

TEST(Input, AHoldLastsItsRealTimeEvenWhilePaused) {
    Fixture f;
    Time::setTimeScale(0.0f);
    f.script.hold("Jump", 0.5f);
    f.world.runFor(1.0f);
    int held = 0;
    for (const auto& s : f.reader.frames) held += s.held ? 1 : 0;
    EXPECT_EQ(held, 30);
}

TEST(Input, AStickAxisEasesInWhileItsRawValueIsImmediate) {
    Fixture f;
    f.script.setAxis("Vertical", 1.0f);
    f.world.runFrames(1);
    EXPECT_FLOAT_EQ(Input::current().getAxisRaw("Vertical"), 1.0f);
    EXPECT_NEAR(f.reader.vertical[0], 3.0f / 60.0f, 1e-4);
    f.world.runFor(0.5f);
    EXPECT_FLOAT_EQ(f.reader.vertical.back(), 1.0f);
    f.script.setAxis("Vertical", -1.0f);
    f.world.runFrames(1);
    EXPECT_LT(f.reader.vertical.back(), 0.0f) << "reversing snaps through zero";
}

TEST(Input, ATapIsATouchThatBeginsAndEndsAndDrivesThePointer) {
    Fixture f;
    f.script.tap({100, 200});
    f.world.runFrames(1);
    const Input& in = Input::current();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), (Vector2{100, 200}));
    f.world.runFrames(1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.getMouseButtonUp(0));
    f.world.runFrames(1);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TheBackKeyReadsAsEscape) {
    Fixture f;
    f.script.pressKey(Key::Escape);
    f.world.runFrames(1);
    EXPECT_TRUE(Input::current().backHeld());
    EXPECT_TRUE(Input::current().getKeyDown(Key::Escape));
    f.world.runFrames(1);
    EXPECT_FALSE(Input::current().backHeld());
}

}  // namespace
