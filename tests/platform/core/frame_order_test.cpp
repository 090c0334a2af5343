// The frame systems run in the order declared beside World::tick, never in the order their
// services happened to be created in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

using namespace engine;

namespace {

// Each slot stands here once. Nothing compares this list with the enum, so a slot missing here is
// simply not exercised.
constexpr FrameSlot kEverySlot[] = {
    FrameSlot::Input,       FrameSlot::Pointer,     FrameSlot::Audio,    FrameSlot::Tween,
    FrameSlot::Fader,       FrameSlot::Callbacks,   FrameSlot::Unplaced, FrameSlot::Physics,
    FrameSlot::Application, FrameSlot::Preferences,
};

// Registers itself on construction and leaves on destruction, so it must die before the world it
// refers to. All recorders of a run append to one shared list, which makes the list the order of
// the calls.
class Recorder final : public FrameSystem {
public:
    Recorder(World& world, FrameSlot slot, std::vector<std::string>& calls)
        : world_(world), calls_(calls), name_(std::to_string(static_cast<int>(slot))) {
        // The name is the slot's number, not a creation counter, so runs that create the systems
        // in different orders can be compared entry by entry.
        world_.addFrameSystem(*this, slot);
    }
    ~Recorder() override { world_.removeFrameSystem(*this); }
    void beginFrame() override { calls_.push_back("begin " + name_); }
    void fixedStep(float) override { calls_.push_back("fixed " + name_); }
    void endFrame() override { calls_.push_back("end " + name_); }

private:
    World& world_;
    std::vector<std::string>& calls_;
    std::string name_;
};

// One frame (with one fixed step) of a world whose systems were created in `order`.
std::vector<std::string> oneFrame(const std::vector<FrameSlot>& order) {
    // The declaration order matters: locals are destroyed in reverse, so the recorders unregister
    // while the world and the call list still exist.
    std::vector<std::string> calls;
    World world;
    // A frame exactly one fixed step long gives one fixedStep per system; the count of three calls
    // per system rests on it.
    world.setFrameTime(world.clock().fixedDeltaTime);
    std::vector<std::unique_ptr<Recorder>> systems;
    for (FrameSlot slot : order) systems.push_back(std::make_unique<Recorder>(world, slot, calls));
    world.runFrames(1);
    return calls;
}

TEST(FrameOrder, SystemsRunInTheDeclaredOrderWhateverOrderTheyWereCreatedIn) {
    const std::vector<FrameSlot> forward(std::begin(kEverySlot), std::end(kEverySlot));
    const std::vector<FrameSlot> backward(forward.rbegin(), forward.rend());
    // Even positions first, then odd: with ten slots the creation order is 0, 2, 4, 6, 8, 1, 3, 5,
    // 7, 9.
    std::vector<FrameSlot> interleaved;
    for (size_t i = 0; i < forward.size(); i += 2) interleaved.push_back(forward[i]);
    for (size_t i = 1; i < forward.size(); i += 2) interleaved.push_back(forward[i]);

    const std::vector<std::string> reference = oneFrame(forward);
    // Ten slots in three phases make 30 entries. This is an ASSERT because the loop below indexes
    // up to the last of them.
    ASSERT_EQ(reference.size(), 3 * forward.size()) << "every system, in every phase";
    EXPECT_EQ(oneFrame(backward), reference);
    EXPECT_EQ(oneFrame(interleaved), reference);
    // Each phase runs the systems in the same order.
    for (size_t i = 0; i < forward.size(); ++i) {
        // Cuts the slot number off the begin entry: "begin 4" at position i asks for "fixed 4" at
        // 10 + i and "end 4" at 20 + i.
        const std::string name = reference[i].substr(reference[i].find(' ') + 1);
        EXPECT_EQ(reference[forward.size() + i], "fixed " + name);
        EXPECT_EQ(reference[2 * forward.size() + i], "end " + name);
    }
}

// The click comes with the release, which is sampled in the second frame. An event system that ran
// before the sampling would see that release one frame late, and the count would still be 0 after
// two frames.
TEST(FrameOrder, TheInputIsSampledBeforeTheInterfaceReadsItWhicheverServiceCameFirst) {
    for (const bool interfaceFirst : {false, true}) {
        SCOPED_TRACE(interfaceFirst ? "event system created first" : "input created first");
        World world;
        if (interfaceFirst) world.service<EventSystem>();
        ScriptedInput& script = world.service<ScriptedInput>();
        if (!interfaceFirst) world.service<EventSystem>();
        auto& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        auto& play = world.createObject("Play", &canvas);
        play.addComponent<RectTransform>().sizeDelta = {200, 100};
        play.addComponent<Image>();
        int clicks = 0;
        play.addComponent<Button>().onClick.addListener([&] { ++clicks; });

        script.tap({960, 540});  // down next frame, up the frame after
        world.runFrames(1);
        EXPECT_EQ(clicks, 0);
        world.runFrames(1);
        EXPECT_EQ(clicks, 1) << "the release is seen in the frame it is sampled";
    }
}

}  // namespace
