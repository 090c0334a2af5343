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

// Keeps what a component sees in each onUpdate, one entry a frame, so a test can look back at
// every frame instead of only at the state after the last.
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

// The members are initialised in this order: both references point into the world, so it must be
// declared first.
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
    // Down and held are both true in the first frame. In the second only up is true, so a release
    // frame does not count as held.
    EXPECT_TRUE(f.reader.frames[0].down && f.reader.frames[0].held && !f.reader.frames[0].up);
    EXPECT_TRUE(!f.reader.frames[1].down && !f.reader.frames[1].held && f.reader.frames[1].up);
    EXPECT_FALSE(f.reader.frames[2].held || f.reader.frames[2].up);
}

TEST(Input, AHoldLastsItsRealTimeEvenWhilePaused) {
    Fixture f;
    // With the time scale at zero, game time stands still; the hold must therefore be measured in
    // real time or it would never end.
    Time::setTimeScale(0.0f);
    f.script.hold("Jump", 0.5f);
    f.world.runFor(1.0f);
    int held = 0;
    for (const auto& s : f.reader.frames) held += s.held ? 1 : 0;
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(held, 30);
}

TEST(Input, AStickAxisEasesInWhileItsRawValueIsImmediate) {
    Fixture f;
    f.script.setAxis("Vertical", 1.0f);
    f.world.runFrames(1);
    EXPECT_FLOAT_EQ(Input::current().getAxisRaw("Vertical"), 1.0f);
    // The eased value grows by 3 a second, so one frame of a sixtieth of a second gives 3 / 60 =
    // 0.05, while the raw value is already 1.
    EXPECT_NEAR(f.reader.vertical[0], 3.0f / 60.0f, 1e-4);
    f.world.runFor(0.5f);
    // Half a second more would bring it to 1.55 at that rate; it stops at 1.
    EXPECT_FLOAT_EQ(f.reader.vertical.back(), 1.0f);
    f.script.setAxis("Vertical", -1.0f);
    f.world.runFrames(1);
    // Easing down from 1 without the snap would give 0.95 after one frame, which is still
    // positive.
    EXPECT_LT(f.reader.vertical.back(), 0.0f) << "reversing snaps through zero";
}

TEST(Input, ATapIsATouchThatBeginsAndEndsAndDrivesThePointer) {
    Fixture f;
    // The one tap is read back both as a touch and as mouse button 0, in step: Began with button
    // down, Ended with button up.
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

// Fingers put down by a script are reported as a touch screen reports them, each by its id.
TEST(Input, ScriptFingersBeginMoveHoldAndEndByTheirId) {
    Fixture f;
    const Input& in = Input::current();
    // Pairs each finger's id with its phase in the order reported, so the comparisons below check
    // the order of the touches as well.
    const auto phases = [&] {
        std::vector<std::pair<int, TouchPhase>> out;
        for (const Touch& t : in.touches()) out.emplace_back(t.fingerId, t.phase);
        return out;
    };
    using P = std::vector<std::pair<int, TouchPhase>>;
    ASSERT_TRUE(f.script.touchDown(1, {300, 300}));
    EXPECT_FALSE(f.script.touchDown(1, {10, 10})) << "a finger already down";
    EXPECT_FALSE(f.script.touchMove(2, {10, 10})) << "a finger not down";
    EXPECT_FALSE(f.script.idle());
    f.world.runFrames(1);
    EXPECT_EQ(phases(), (P{{1, TouchPhase::Began}}));
    ASSERT_TRUE(f.script.touchDown(2, {1500, 400}));
    // This move and the other finger's landing are queued before the same frame and are reported
    // together in it. The move is absolute: from (300, 300) to (330, 350) gives the delta (30,
    // 50).
    ASSERT_TRUE(f.script.touchMove(1, {330, 350}));
    f.world.runFrames(1);
    EXPECT_EQ(phases(), (P{{1, TouchPhase::Moved}, {2, TouchPhase::Began}}));
    EXPECT_EQ(in.touches()[0].deltaPosition, (Vector2{30, 50}));
    EXPECT_EQ(in.touches()[0].position, (Vector2{330, 350}));
    f.world.runFrames(1);
    EXPECT_EQ(phases(), (P{{1, TouchPhase::Stationary}, {2, TouchPhase::Stationary}}));
    EXPECT_EQ(in.touches()[0].deltaPosition, (Vector2{0, 0}));
    ASSERT_TRUE(f.script.touchUp(1));
    EXPECT_FALSE(f.script.touchUp(1)) << "lifted already";
    // One frame cannot report the same finger as both ended and begun, so the lift shows first and
    // the new touch a frame later. Finger 1 then comes after finger 2, because it joined the list
    // again.
    ASSERT_TRUE(f.script.touchDown(1, {100, 100})) << "the same finger may come down again";
    f.world.runFrames(1);
    EXPECT_EQ(phases(), (P{{1, TouchPhase::Ended}, {2, TouchPhase::Stationary}}));
    f.world.runFrames(1);
    EXPECT_EQ(phases(), (P{{2, TouchPhase::Stationary}, {1, TouchPhase::Began}}));
    EXPECT_EQ(in.touches()[1].position, (Vector2{100, 100}));
    // Down and up before a frame runs: still seen, for one frame each.
    ASSERT_TRUE(f.script.touchUp(1));
    // Finger 1 is lifted first, yet finger 2 is reported first: the order is that of coming down,
    // not of lifting.
    ASSERT_TRUE(f.script.touchUp(2));
    f.world.runFrames(1);
    EXPECT_EQ(phases(), (P{{2, TouchPhase::Ended}, {1, TouchPhase::Ended}}));
    ASSERT_TRUE(f.script.touchDown(3, {50, 60}));
    ASSERT_TRUE(f.script.touchUp(3));
    f.world.runFrames(1);
    EXPECT_EQ(phases(), (P{{3, TouchPhase::Began}}));
    f.world.runFrames(1);
    EXPECT_EQ(phases(), (P{{3, TouchPhase::Ended}}));
    f.world.runFrames(1);
    // An Ended touch is reported for one frame and then dropped, and only then is the script idle
    // again.
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(f.script.idle());
}

// Two script fingers drive the move stick and the look drag together, as two thumbs do.
TEST(Input, TwoScriptFingersMoveAndLookAtOnce) {
    Fixture f;
    Input& in = f.world.service<Input>();
    in.setTouchMove(true);
    in.setTouchLook(true);
    // Both fingers need a frame of their own to begin: the stick and the drag are measured from
    // there. On a screen 1920 wide, x = 400 is in the left half and x = 1500 in the right.
    f.script.touchDown(1, {400, 300});
    f.script.touchDown(2, {1500, 500});
    f.world.runFrames(1);
    f.script.touchMove(1, {400, 408});  // the whole reach up
    f.script.touchMove(2, {1530, 500});
    f.world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 1.0f);
    // A drag of 30 pixels gives 30 * 60 / 1920 = 0.9375, unaffected by the other finger's 108
    // pixels.
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 30.0f * 60.0f / 1920.0f);
    f.script.touchUp(1);
    f.world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 0.0f);
}

TEST(Input, TheBackKeyReadsAsEscape) {
    Fixture f;
    // The one key press shows in two ways, as the back key held and as Escape going down, and
    // lasts one frame.
    f.script.pressKey(Key::Escape);
    f.world.runFrames(1);
    EXPECT_TRUE(Input::current().backHeld());
    EXPECT_TRUE(Input::current().getKeyDown(Key::Escape));
    f.world.runFrames(1);
    EXPECT_FALSE(Input::current().backHeld());
}

}  // namespace

namespace {

// Fingers set by the test, reported as a touch screen reports them.
class Fingers final : public InputSource {
public:
    // The touches the next sample will report. Tests change it between frames, and sample() then
    // ages it for the frame after.
    std::vector<Touch> next;
    void sample(InputFrame& frame, float) override {
        // Copied out before the ageing below; the other way round, Began, Moved and their deltas
        // would never reach a frame.
        frame.touches = next;
        for (Touch& t : next) {
            if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
                t.phase = TouchPhase::Stationary;
            t.deltaPosition = {};
        }
        // Removed only after the copy above, so an Ended touch is reported exactly once.
        std::erase_if(next, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    }
    void down(int id, Vector2 at) { next.push_back({id, at, {}, TouchPhase::Began}); }
    void move(int id, Vector2 by) {
        for (Touch& t : next)
            if (t.fingerId == id) {
                // The position adds up but the delta and phase are overwritten, so use one move a
                // frame, and only after the frame that reports Began.
                t.position = t.position + by;
                t.deltaPosition = by;
                t.phase = TouchPhase::Moved;
            }
    }
    void up(int id) {
        for (Touch& t : next)
            if (t.fingerId == id) t.phase = TouchPhase::Ended;
    }
};

}  // namespace

// A finger's part is fixed by where it comes down: the halves meet at x = 960. Finger 0 starts
// right of that and turns the view; finger 1 starts left of it and must never add to the turn.
TEST(Input, DragsThatBeginOnTheRightHalfTurnTheView) {
    World world;
    Fingers fingers;
    Input& in = world.service<Input>();
    in.addSource(fingers);
    in.setTouchLook(true);
    fingers.down(0, {1500, 500});  // the look area of a 1920-wide screen
    fingers.down(1, {300, 300});   // the move pad's side
    world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f) << "coming down does not turn";
    fingers.move(0, {30, -10});
    fingers.move(1, {50, 50});
    world.runFrames(1);
    // 60 units a screen width (1920 pixels).
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 30.0f * 60.0f / 1920.0f);
    // The vertical turn is scaled by the screen's width too, so a pixel turns equally far both
    // ways: -10 * 60 / 1920 = -0.3125.
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -10.0f * 60.0f / 1920.0f);
    world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f) << "a finger held still does not turn";
    // Takes the finger from x = 1530 to x = 630, well left of the middle.
    fingers.move(0, {-900, 0});  // wandering onto the left half still looks
    world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), -900.0f * 60.0f / 1920.0f);
    fingers.up(0);
    // The first frame reports the lift and the second runs without the finger, so only finger 1 is
    // left to move.
    world.runFrames(2);
    fingers.move(1, {40, 0});
    world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f);
    in.setTouchLook(false);
    fingers.down(2, {1800, 200});
    world.runFrames(1);
    fingers.move(2, {20, 0});
    world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f) << "switched off";
    // The input was given a reference, and `fingers` is destroyed before the world, so it has to
    // be taken out first.
    in.removeSource(fingers);
}

TEST(Input, AFingerOnTheLeftHalfIsAMoveStickWhenAskedFor) {
    World world;
    Fingers fingers;
    Input& in = world.service<Input>();
    in.addSource(fingers);
    fingers.down(0, {400, 300});
    world.runFrames(1);
    fingers.move(0, {0, 108});
    world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 0.0f) << "off until asked for";
    // The stick is then tried with a fresh finger, one that comes down after the setting is on.
    fingers.up(0);
    world.runFrames(2);

    in.setTouchMove(true);
    fingers.down(1, {400, 300});
    fingers.down(2, {1500, 300});  // the right half is not the stick
    world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 0.0f);
    // The reach is 108 pixels, so 54 gives 54 / 108 = 0.5 on each axis.
    fingers.move(1, {54, 54});  // half the reach (a tenth of 1080) each way
    fingers.move(2, {0, 500});
    world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 0.5f);
    world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 0.5f) << "held where it is, it keeps moving";
    // Now 54 across and 454 up from where it came down, far past the reach: the length of the two
    // axes together is held to 1, not each axis by itself.
    fingers.move(1, {0, 400});
    world.runFrames(1);
    EXPECT_NEAR(Vector2(in.getAxisRaw("Horizontal"), in.getAxisRaw("Vertical")).magnitude(), 1.0f, 1e-5f)
        << "never past full speed";
    fingers.up(1);
    world.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 0.0f) << "let go, it stops";
    in.removeSource(fingers);
}

TEST(Input, AKeyLayoutLastsWhileItIsAskedForEachFrame) {
    World world;
    Input& input = world.service<Input>();
    EXPECT_EQ(input.keyLayout(), KeyLayout::Standard);
    // A request counts for the next frame only. The first frame runs with it; the second has no
    // new one and falls back to Standard.
    input.askKeyLayout(KeyLayout::Helicopter);
    world.runFrames(1);
    EXPECT_EQ(input.keyLayout(), KeyLayout::Helicopter);
    world.runFrames(1);  // nobody flies any more
    EXPECT_EQ(input.keyLayout(), KeyLayout::Standard);
}
