/*
 * Drives a ScreenFader through simulated time and checks the alpha, the queue and the caller's
 * routine at chosen moments. FaderFixture makes a world, takes the fader from it as a service and
 * adds a Switcher, whose coroutines are the routines run under cover. Fader calls only queue work
 * and nothing moves until world.runFor advances the clock, so the tests queue first, then run,
 * then read. The alphas and times the Switcher records show whether its routine ran wholly behind
 * a covered screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../support/log_capture.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/fader/screen_fader.hpp"

namespace {

using engine::Routine;
using engine::ScreenFader;

// A caller with a routine that records the fader's alpha when it starts and when it ends.
class Switcher final : public engine::Behaviour {
public:
    std::vector<std::string> events;
    // -1 is outside the alpha range of 0 to 1 and earlier than the start of game time, so a
    // routine that did not run cannot pass for one that did.
    float alphaAtStart = -1.0f;
    float alphaAtEnd = -1.0f;
    float startedAt = -1.0f;
    float endedAt = -1.0f;

    Routine In(float seconds) {
        auto& fader = world().service<ScreenFader>();
        alphaAtStart = fader.alpha();
        startedAt = engine::Time::time();
        events.push_back("in-start");
        co_await wait(seconds);
        alphaAtEnd = fader.alpha();
        endedAt = engine::Time::time();
        events.push_back("in-end");
    }
    Routine Mark(std::string name) {
        events.push_back(name);
        co_return;
    }
};

struct FaderFixture : ::testing::Test {
    // Members initialise in declaration order, and the two references below are made from world,
    // so it has to come first.
    engine::World world;
    ScreenFader& fader = world.service<ScreenFader>();
    Switcher& owner = world.createObject("LevelManager").addComponent<Switcher>();
};

// Timeline: cover from 0 to 0.2 s, routine from 0.2 to 0.5 s, uncover from 0.5 to 1.1 s.
TEST_F(FaderFixture, TheFadeSequenceCoversRunsTheRoutineThenUncovers) {
    fader.fadeSequence(
        owner, 0.2f, [this] { return owner.In(0.3f); }, 0.6f);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.0f) << "the call only queues";
    EXPECT_TRUE(owner.events.empty());

    world.runFor(0.1f);
    EXPECT_NEAR(fader.alpha(), 0.5f, 1e-3f);
    EXPECT_TRUE(owner.events.empty()) << "the routine waits for the full cover";

    world.runFor(0.1f);
    EXPECT_FLOAT_EQ(fader.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(owner.alphaAtStart, 1.0f);
    EXPECT_NEAR(owner.startedAt, 0.2f, 1e-3f);

    world.runFor(0.25f);
    EXPECT_FLOAT_EQ(fader.alpha(), 1.0f) << "covered while the routine runs";
    world.runFor(0.1f);
    EXPECT_FLOAT_EQ(owner.alphaAtEnd, 1.0f);
    EXPECT_NEAR(owner.endedAt, 0.5f, 1e-3f);

    world.runFor(0.25f);  // 0.8 s: 0.3 s into the 0.6 s fade back that began at 0.5 s
    EXPECT_NEAR(fader.alpha(), 0.5f, 0.03f) << "halfway back";
    world.runFor(0.3f);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.0f);
    EXPECT_FALSE(fader.isBusy());
}

// The first sequence covers until 0.1 s, runs its routine until 0.3 s and clears by 0.4 s. The
// second covers until 0.5 s, marks, and clears by 0.6 s, so the check at 0.35 s must not see its
// mark yet.
TEST_F(FaderFixture, TwoSequencesRunOneAfterTheOther) {
    fader.fadeSequence(
        owner, 0.1f, [this] { return owner.In(0.2f); }, 0.1f);
    fader.fadeSequence(
        owner, 0.1f, [this] { return owner.Mark("second"); }, 0.1f);
    world.runFor(0.35f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"in-start", "in-end"}));
    world.runFor(0.25f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"in-start", "in-end", "second"}));
    world.runFor(0.2f);
    EXPECT_FALSE(fader.isBusy());
    EXPECT_FLOAT_EQ(fader.alpha(), 0.0f);
}

TEST_F(FaderFixture, AFadeAndItsReturnCanBeQueuedWithNoRoutineBetween) {
    fader.fadeToColor(0.2f);
    fader.fadeToClear(1.5f);
    world.runFor(0.2f);
    EXPECT_FLOAT_EQ(fader.alpha(), 1.0f);
    // 0.75 s of the 1.5 s return leaves half the cover.
    world.runFor(0.75f);
    EXPECT_NEAR(fader.alpha(), 0.5f, 0.02f);
    world.runFor(0.8f);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.0f);
}

TEST_F(FaderFixture, FadesRunInGameTimeAndHoldWhileTheGameIsPaused) {
    fader.fadeToColor(1.0f);
    world.runFor(0.5f);
    engine::Time::setTimeScale(0.0f);
    world.runFor(2.0f);
    EXPECT_NEAR(fader.alpha(), 0.5f, 1e-3f);
    // The fade goes on from the alpha it held, so the remaining half takes 0.5 s of real time.
    fader.useRealtime = true;
    world.runFor(0.5f);
    EXPECT_FLOAT_EQ(fader.alpha(), 1.0f);
}

TEST_F(FaderFixture, ARoutineCutShortByItsObjectLetsTheScreenClearAgain) {
    fader.fadeSequence(
        owner, 0.1f, [this] { return owner.In(5.0f); }, 0.1f);
    world.runFor(0.5f);
    EXPECT_FLOAT_EQ(fader.alpha(), 1.0f);
    // Deactivating the owner ends its coroutine, so "in-end" is not recorded. The fader must
    // notice this and start the 0.1 s clear rather than wait out the 5 s.
    owner.gameObject().setActive(false);
    world.runFor(0.2f);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.0f);
    EXPECT_TRUE(owner.events == std::vector<std::string>{"in-start"});
}

TEST_F(FaderFixture, ARoutineWhoseOwnerIsGoneIsSkippedWithAWarning) {
    testing_support::LogCapture log;
    fader.fadeSequence(
        owner, 0.1f, [this] { return owner.In(0.1f); }, 0.1f);
    // The lambda uses owner, so after this the fader has to drop the routine without calling it,
    // and still end clear and idle.
    world.destroy(owner.gameObject());
    world.runFor(0.3f);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.0f);
    EXPECT_FALSE(fader.isBusy());
    EXPECT_TRUE(log.contains("the owner of a queued routine is gone"));
}

TEST_F(FaderFixture, TheOverlayIsTheFadeColourAtTheCurrentAlpha) {
    fader.fadeColor = engine::Color::white();
    fader.fadeToColor(0.5f);
    world.runFor(0.25f);
    EXPECT_NEAR(fader.overlayColor().a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(fader.overlayColor().r, 1.0f);
}

}  // namespace
