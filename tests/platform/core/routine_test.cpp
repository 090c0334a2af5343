// Routines and timers against scaled and real time, and their cancelled path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"

using namespace engine;

namespace {

// Checks how coroutines and timers owned by a component wait, resume and end. Script's routines
// log before and after their waits, so the log shows how far each one got; the tests start them,
// advance the world and read it. Time scale, deactivation, destruction and explicit stopping are
// applied between those steps. A free routine that logs outside the component shows what happens
// once its owner is gone.
class Script : public Behaviour {
public:
    std::vector<std::string> log;
    bool flag = false;
    int ticks = 0;

    Routine scaled() {
        log.push_back("begin");
        co_await wait(1.0f);
        // Adding 0.5 rounds to whole hundredths, so a clock a hair under 1.00 s still prints 100.
        log.push_back("after 1s @" + std::to_string(static_cast<int>(Time::time() * 100 + 0.5)));
    }
    Routine realtime() {
        co_await waitRealtime(1.0f);
        log.push_back("real");
    }
    Routine frames() {
        // The frame number is kept in the coroutine across the wait, so the log shows how many
        // frames passed.
        const auto start = Time::frameCount();
        co_await nextFrame();
        log.push_back("frame+" + std::to_string(Time::frameCount() - start));
    }
    Routine condition() {
        co_await until([this] { return flag; });
        log.push_back("flag");
    }
    Routine child() {
        log.push_back("child begin");
        co_await wait(0.5f);
        log.push_back("child end");
    }
    Routine parent() {
        log.push_back("parent begin");
        // The caller stays suspended until the child has finished, including the child's own wait.
        co_await child();
        log.push_back("parent end");
    }
    Routine touchesThisAfterWaiting() {
        co_await wait(1.0f);
        log.push_back("resumed");  // must never run on a destroyed owner
    }
    void Tick() { ++ticks; }
    void Once() { log.push_back("once"); }
};

// Records into the test's own list, so what happens to a routine can be read after its owner
// is gone: whether it ever resumed, and that its frame was freed.
struct FrameGuard {
    std::vector<std::string>* out;
    // Runs when the coroutine frame is destroyed, whether the routine reached its end or was cut
    // off at a wait.
    ~FrameGuard() { out->push_back("frame freed"); }
};
// Holds a reference to the list across its wait, so the list must outlive the routine.
Routine reportsToTheTest(std::vector<std::string>& out) {
    FrameGuard guard{&out};
    out.push_back("started");
    co_await Component::wait(1.0f);
    out.push_back("resumed");
}

// The members are initialised in this order, each from the one above, so they must not be
// rearranged.
struct Fixture {
    World world;
    GameObject& object = world.createObject("s");
    Script& script = object.addComponent<Script>();
};

TEST(Routines, AScaledWaitStopsWhileTheTimeScaleIsZero) {
    Fixture f;
    f.script.startRoutine(f.script.scaled());
    EXPECT_EQ(f.script.log, std::vector<std::string>{"begin"});  // runs at once up to its wait
    Time::setTimeScale(0.0f);
    f.world.runFor(3.0f);
    EXPECT_EQ(f.script.log.size(), 1u);
    Time::setTimeScale(1.0f);
    // The paused 3 s did not count, so the whole second is still to run. The extra 0.02 s leaves
    // room for the frame that ends the wait.
    f.world.runFor(1.02f);
    ASSERT_EQ(f.script.log.size(), 2u);
    EXPECT_EQ(f.script.log[1], "after 1s @100");
}

TEST(Routines, ARealtimeWaitRunsWhilePaused) {
    Fixture f;
    Time::setTimeScale(0.0f);
    f.script.startRoutine(f.script.realtime());
    // 0.9 s is short of the wait and the next 0.2 s takes it past 1 s, all with the time scale at
    // zero.
    f.world.runFor(0.9f);
    EXPECT_TRUE(f.script.log.empty());
    f.world.runFor(0.2f);
    EXPECT_EQ(f.script.log, std::vector<std::string>{"real"});
}

TEST(Routines, NextFrameAndConditionWaits) {
    Fixture f;
    f.script.startRoutine(f.script.frames());
    f.script.startRoutine(f.script.condition());
    // The condition stays false through all three frames, so only the frame wait ends, one frame
    // after its start.
    f.world.runFrames(3);
    EXPECT_EQ(f.script.log, std::vector<std::string>{"frame+1"});
    f.script.flag = true;
    f.world.runFrames(1);
    EXPECT_EQ(f.script.log, (std::vector<std::string>{"frame+1", "flag"}));
}

TEST(Routines, AwaitingAnotherRoutineResumesTheCallerWhenItEnds) {
    Fixture f;
    f.script.startRoutine(f.script.parent());
    EXPECT_EQ(f.script.log, (std::vector<std::string>{"parent begin", "child begin"}));
    f.world.runFor(0.52f);
    EXPECT_EQ(f.script.log,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST(Routines, DeactivatingOrDestroyingTheOwnerEndsItsRoutinesForGood) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        // Declared before the fixture so that it is destroyed after the world, whose routines may
        // still write to it.
        std::vector<std::string> outside;
        Fixture f;
        // Three kinds are started together: one that reports outside the component, one waiting on
        // a nested routine, and one that uses its owner after the wait.
        f.script.startRoutine(reportsToTheTest(outside));
        f.script.startRoutine(f.script.parent());
        f.script.startRoutine(f.script.touchesThisAfterWaiting());
        if (destroy) {
            f.world.destroy(f.object);
        } else {
            f.object.setActive(false);
        }
        f.world.runFor(0.1f);
        // Ended at once, not merely parked: the frame is gone by the end of the frame.
        EXPECT_EQ(outside, (std::vector<std::string>{"started", "frame freed"}));
        if (!destroy) {
            f.object.setActive(true);
            f.world.runFor(2.0f);
            // Two seconds would have been enough for the child's 0.5 s wait. Its missing end shows
            // that reactivating the owner does not revive old routines.
            EXPECT_EQ(f.script.log, (std::vector<std::string>{"parent begin", "child begin"}));
        } else {
            EXPECT_EQ(f.world.find("s", true), nullptr);
            f.world.runFor(2.0f);  // under ASan a resumed member routine would read freed memory
        }
        EXPECT_EQ(outside, (std::vector<std::string>{"started", "frame freed"})) << "never resumed";
    }
}

TEST(Routines, StopRoutineEndsOnlyThatOne) {
    Fixture f;
    const RoutineId a = f.script.startRoutine(f.script.touchesThisAfterWaiting());
    f.script.startRoutine(f.script.scaled());
    // Only the routine with this id ends; the one started after it on the same owner still
    // finishes.
    f.script.stopRoutine(a);
    f.world.runFor(1.1f);
    EXPECT_EQ(f.script.log, (std::vector<std::string>{"begin", "after 1s @100"}));
}

TEST(Routines, StartingOnAnInactiveObjectIsRefused) {
    Fixture f;
    f.object.setActive(false);
    // An id of 0 means refused. The log stays empty because calling a routine function does not
    // run its body; that begins when the routine is started.
    EXPECT_EQ(f.script.startRoutine(f.script.scaled()), 0u);
    EXPECT_TRUE(f.script.log.empty());
}

TEST(Timers, ARepeatingTimerStartingAtOnceTicksOnTheSameFrameThenEveryPeriod) {
    Fixture f;
    // With no delay the first tick falls in the first frame. The next 2.5 s add those at about 1 s
    // and 2 s, which makes three.
    f.script.repeat(&Script::Tick, 0.0f, 1.0f);
    f.world.runFrames(1);
    EXPECT_EQ(f.script.ticks, 1);
    f.world.runFor(2.5f);
    EXPECT_EQ(f.script.ticks, 3);
    Time::setTimeScale(0.0f);
    f.world.runFor(5.0f);
    EXPECT_EQ(f.script.ticks, 3);
    Time::setTimeScale(1.0f);
    EXPECT_TRUE(f.script.isInvoking(&Script::Tick));
    // Only this ends a repeating timer here: the pause above stopped its ticks, but it was still
    // reported as active.
    f.script.cancelRepeats();
    f.world.runFor(3.0f);
    EXPECT_EQ(f.script.ticks, 3);
    EXPECT_FALSE(f.script.isInvoking(&Script::Tick));
}

TEST(Timers, AOneShotTimerFiresOnceAndStopsWithItsObject) {
    Fixture f;
    f.script.invoke(&Script::Once, 0.5f);
    f.world.runFor(1.0f);
    EXPECT_EQ(f.script.log, std::vector<std::string>{"once"});
    f.script.invoke(&Script::Once, 0.5f);
    // Deactivation discards the pending timer instead of pausing it, so the second after
    // reactivation adds no entry.
    f.object.setActive(false);
    f.world.runFor(1.0f);
    f.object.setActive(true);
    f.world.runFor(1.0f);
    EXPECT_EQ(f.script.log, std::vector<std::string>{"once"});
}

}  // namespace
