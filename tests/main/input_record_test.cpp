// Every kind of input the game reads, recorded and played back as a script, reaches the game as
// the same frames: axes, held buttons and keys, the pointer and its buttons, touches with their
// phases and motion, typed text, and frames of an odd length.
#include <gtest/gtest.h>

#include <vector>

#include "main/frame_driver.hpp"
#include "main/log_history.hpp"
#include "main/script.hpp"
#include "main/script_runner.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_recorder.hpp"
#include "platform/input/scripted_input.hpp"

namespace {

using engine::InputFrame;
using engine::Touch;
using engine::TouchPhase;

// What a device delivers, frame by frame.
class Device final : public engine::InputSource {
public:
    explicit Device(std::vector<InputFrame> frames) : frames_(std::move(frames)) {}
    void sample(InputFrame& frame, float) override {
        // Replaces the whole frame, including whatever was in it before. Once the list is used up
        // the frame is left untouched.
        if (next_ < frames_.size()) frame = frames_[next_++];
    }

private:
    std::vector<InputFrame> frames_;
    size_t next_ = 0;
};

// Keeps a copy of each frame the Input service hands to its observers, with its length. The same
// class listens to the recording and to the playback, so both lists are gathered at the same
// point.
class Seen final : public engine::InputObserver {
public:
    void sampled(const InputFrame& frame, float dt) override {
        frames.push_back(frame);
        times.push_back(dt);
    }
    std::vector<InputFrame> frames;
    std::vector<float> times;
};

std::vector<InputFrame> deviceFrames() {
    // Twelve frames, of which the first and the last two stay empty. Idle frames have to be
    // recorded as well, or the playback would end early and the frame counts would differ.
    std::vector<InputFrame> out(12);
    out[1].axes["Horizontal"] = 0.3f;
    out[2].axes["Horizontal"] = 0.3f;
    out[2].axes["Mouse X"] = -1.0f / 3.0f;  // a float that needs all its digits
    out[2].buttons = {"Fire1", "Fire2"};
    // Fire1 is released while Fire2 stays down, so the record has to follow each button
    // separately.
    out[3].buttons = {"Fire2"};
    out[3].keys[static_cast<size_t>(engine::Key::LeftShift)] = true;
    out[4].keys[static_cast<size_t>(engine::Key::LeftShift)] = true;
    out[4].hasPointer = true;
    out[4].pointer = {100.25f, 200.5f};
    out[4].pointerButtons[1] = true;
    out[5].touches = {Touch{3, {1500, 400}, {0, 0}, TouchPhase::Began},
                      Touch{4, {10, 20}, {0, 0}, TouchPhase::Began}};
    // The motion agrees with the positions: from 1500, 400 to 1512.5, 396 is 12.5 and -4. The
    // second finger rests, which gives a phase of its own without any motion.
    out[6].touches = {Touch{3, {1512.5f, 396}, {12.5f, -4}, TouchPhase::Moved},
                      Touch{4, {10, 20}, {0, 0}, TouchPhase::Stationary}};
    // The two fingers leave in the same frame in different ways, one lifted and one cancelled, and
    // the record must not merge the two phases.
    out[7].touches = {Touch{3, {1512.5f, 396}, {0, 0}, TouchPhase::Ended},
                      Touch{4, {10, 20}, {0, 0}, TouchPhase::Canceled}};
    out[8].text = "Sgt Pepper";
    out[9].buttons = {"Record"};  // the record key is left out
    return out;
}

// The order of the arguments matters: a is the recorded frame and b the replayed one, because the
// record key is taken out of a alone.
void expectSameFrame(const InputFrame& a, const InputFrame& b, size_t i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    // Axes at zero are dropped from both sides first, so an axis reported as 0 and an axis not
    // reported at all count as equal.
    std::map<std::string, float, std::less<>> axesA, axesB;
    for (const auto& [n, v] : a.axes)
        if (v != 0.0f) axesA[n] = v;
    for (const auto& [n, v] : b.axes)
        if (v != 0.0f) axesB[n] = v;
    EXPECT_EQ(axesA, axesB);
    auto buttons = a.buttons;
    buttons.erase("Record");
    EXPECT_EQ(buttons, b.buttons);
    EXPECT_EQ(a.keys, b.keys);
    EXPECT_EQ(a.pointer.x, b.pointer.x);
    EXPECT_EQ(a.pointer.y, b.pointer.y);
    EXPECT_EQ(a.pointerButtons, b.pointerButtons);
    // Stops this helper when the counts differ, so the loop below cannot index past the end of the
    // shorter list.
    ASSERT_EQ(a.touches.size(), b.touches.size());
    for (size_t t = 0; t < a.touches.size(); ++t) {
        EXPECT_EQ(a.touches[t].fingerId, b.touches[t].fingerId);
        EXPECT_EQ(a.touches[t].phase, b.touches[t].phase);
        EXPECT_EQ(a.touches[t].position.x, b.touches[t].position.x);
        EXPECT_EQ(a.touches[t].position.y, b.touches[t].position.y);
        EXPECT_EQ(a.touches[t].deltaPosition.x, b.touches[t].deltaPosition.x);
        EXPECT_EQ(a.touches[t].deltaPosition.y, b.touches[t].deltaPosition.y);
    }
    EXPECT_EQ(a.text, b.text);
}

TEST(InputRecord, PlaysBackAsTheSameFrames) {
    // Frames 3 and 7 took longer than the fixed step, as a window's measured frames do.
    const float odd[] = {0.0f, 0.0f, 0.0f, 0.0213f, 0.0f, 0.0f, 0.0f, 0.05f};
    // Declared outside the recording block, as is the script, because both are needed after the
    // first world is gone.
    Seen recorded;
    std::string script;
    {
        engine::World world;
        auto& input = world.service<engine::Input>();
        Device device(deviceFrames());
        input.addSource(device);
        input.addObserver(recorded);
        auto& recorder = world.service<engine::InputRecorder>();
        recorder.ignoreButton("Record");
        for (size_t i = 0; i < deviceFrames().size(); ++i)
            world.tick(i < std::size(odd) && odd[i] > 0.0f ? odd[i] : world.frameTime());
        script = recorder.take();
        // The observer and the device are taken off while the service still exists. The device is
        // destroyed before the world, so the service must not be left holding a reference to it.
        input.removeObserver(recorded);
        input.removeSource(device);
    }
    EXPECT_EQ(script.find("Record"), std::string::npos) << script;
    // Counts the frame-time commands. Each of the two odd frames needs one, and ordinary frames
    // must not add any.
    int oddFrames = 0;
    for (size_t at = script.find("frame-time "); at != std::string::npos;
         at = script.find("frame-time ", at + 1))
        ++oddFrames;
    EXPECT_EQ(oddFrames, 2) << script;

    const patrol::ScriptParse parsed = patrol::parseScript("record", script);
    ASSERT_TRUE(parsed.script) << parsed.error << "\n" << script;
    engine::World world;
    auto& input = world.service<engine::Input>();
    // The result is dropped on purpose: the call is there so that the playback world has its
    // scripted input service before the script runs.
    world.service<engine::ScriptedInput>();
    Seen replayed;
    input.addObserver(replayed);
    engine::HeadlessBackend backend(world);
    patrol::HeadlessDriver frames(backend, world, 0);
    patrol::LogHistory log;
    EXPECT_EQ(patrol::ScriptRunner(world, frames, log).run(*parsed.script), 0);
    input.removeObserver(replayed);

    // Has to stop the test on a mismatch, because the loop below uses the recorded count to index
    // both lists.
    ASSERT_EQ(replayed.frames.size(), recorded.frames.size()) << script;
    SCOPED_TRACE(script);
    for (size_t i = 0; i < recorded.frames.size(); ++i) {
        expectSameFrame(recorded.frames[i], replayed.frames[i], i);
        // Exact equality on floats is intended: a length such as 0.0213 must come back from the
        // script's text as the very same value.
        EXPECT_EQ(recorded.times[i], replayed.times[i]) << "frame " << i;
    }
}

}  // namespace
