/*
 * Checks that a TweenService moves and rotates transforms over time, calls back on completion and
 * lets go of tweens that are cancelled or have lost their object. The tests start a tween through
 * the service, step the world by whole frames and read the transform. A frame is 1/60 s, so
 * durations turn into exact frame counts and the arrival frame can be tested. The service belongs
 * to the fixture's world, so no tween carries over from one test to the next. The easing curves
 * are plain functions and are tested without a world.
 */
#include "platform/packages/tween/tween_service.hpp"

#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;

class TweenTest : public ::testing::Test {
protected:
    engine::TweenService& tweens() { return world.service<engine::TweenService>(); }
    // Returns the transform because tweens work on that. Objects share one name, so they are told
    // apart only by these references.
    engine::Transform& object(const Vector3& at = {}) {
        auto& o = world.createObject("Cam");
        o.transform().setPosition(at);
        return o.transform();
    }
    engine::World world;  // 60 frames a second
};

// 3 s is 180 frames: x is 3 after 90, there is no callback after 179, and it comes on frame 180.
// The final 120 frames show that it does not come again.
TEST_F(TweenTest, MoveArrivesOnTimeAndCallsBackOnceOnThatFrame) {
    engine::Transform& t = object({0, 0, 0});
    int calls = 0;
    std::uint64_t calledOnFrame = 0;
    tweens().move(t, {6, 0, 0}, 3.0f).onComplete([&] {
        ++calls;
        calledOnFrame = world.clock().frameCount;
    });
    world.runFrames(90);
    EXPECT_NEAR(t.position().x, 3.0f, 1e-3f);  // linear: half way at half time
    EXPECT_EQ(calls, 0);
    world.runFrames(89);
    EXPECT_EQ(calls, 0);
    world.runFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOnFrame, 180u);
    EXPECT_EQ(t.position(), Vector3(6, 0, 0));
    world.runFrames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens().activeCount(), 0);
}

// The short way is 20 degrees, so after 60 of 120 frames the yaw is 0. Comparing quaternions
// avoids the jump between 359 and 0 that Euler angles have.
TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    engine::Transform& t = object();
    t.setEulerAngles({0, 350, 0});
    tweens().rotate(t, Vector3{0, 10, 0}, 2.0f);
    world.runFrames(60);
    // Half way from 350 to 10 through 0, not back through 180.
    EXPECT_NEAR(Quaternion::angle(t.rotation(), Quaternion::euler(0, 0, 0)), 0.0f, 0.05f);
    world.runFrames(60);
    EXPECT_NEAR(Quaternion::angle(t.rotation(), Quaternion::euler(0, 10, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, LocalRotationIsRelativeToTheParent) {
    engine::Transform& parent = object();
    parent.setEulerAngles({0, 90, 0});
    engine::Transform& child = object();
    child.setParent(&parent);
    tweens().rotate(child, Vector3{0, 30, 0}, 0.5f, engine::Space::Self);
    world.runFor(1.0f);
    EXPECT_NEAR(Quaternion::angle(child.localRotation(), Quaternion::euler(0, 30, 0)), 0.0f, 0.05f);
    // The parent's 90 degrees and the local 30 add up to 120 in the world.
    EXPECT_NEAR(Quaternion::angle(child.rotation(), Quaternion::euler(0, 120, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, EasedMoveStartsSlowAndEndsOnTarget) {
    engine::Transform& t = object();
    tweens().move(t, {10, 0, 0}, 1.0f).setEase(engine::Ease::InQuad);
    world.runFrames(30);
    // InQuad squares the progress: at half time 0.5 * 0.5 = 0.25 of the 10 m.
    EXPECT_NEAR(t.position().x, 2.5f, 0.05f);
    world.runFrames(30);
    EXPECT_EQ(t.position(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, PausedGameHoldsTweensUnlessTheyRunInRealTime) {
    engine::Transform& scaled = object();
    engine::Transform& real = object();
    tweens().move(scaled, {1, 0, 0}, 1.0f);
    tweens().move(real, {1, 0, 0}, 1.0f).setUnscaledTime();
    engine::Time::setTimeScale(0.0f);
    world.runFrames(60);
    // Restored with no frame run afterwards, so the scaled tween is read exactly where the pause
    // held it.
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(scaled.position().x, 0.0f);
    EXPECT_EQ(real.position().x, 1.0f);
}

TEST_F(TweenTest, CancelledTweenStopsWhereItIsWithoutCallingBack) {
    engine::Transform& t = object();
    int calls = 0;
    engine::Tween tween = tweens().move(t, {6, 0, 0}, 1.0f).onComplete([&] { ++calls; });
    world.runFrames(30);
    tween.cancel();
    EXPECT_FALSE(tween.isActive());
    const Vector3 held = t.position();
    world.runFrames(60);
    EXPECT_EQ(t.position(), held);
    EXPECT_EQ(calls, 0);
    tween.cancel();  // twice is harmless
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsQuietly) {
    engine::Transform& t = object();
    int calls = 0;
    tweens().move(t, {6, 0, 0}, 1.0f).onComplete([&] { ++calls; });
    world.runFrames(10);
    // t refers into the destroyed object, so it is not used after this; only the counters are
    // checked.
    world.destroy(t.gameObject());
    world.runFrames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens().activeCount(), 0);
}

// The first move ends at frame 60 and its callback starts the second on the same transform. By
// frame 90 the second is about half way, with z near 2. The tolerance of 0.1 leaves room for one
// frame of lag, as a frame moves 4 / 60, or about 0.07.
TEST_F(TweenTest, CallbackCanChainTheNextTweenFromWhereTheFirstEnded) {
    engine::Transform& t = object();
    std::vector<int> order;
    tweens().move(t, {4, 0, 0}, 1.0f).onComplete([&] {
        order.push_back(1);
        tweens().move(t, {4, 0, 4}, 1.0f).onComplete([&] { order.push_back(2); });
    });
    world.runFrames(90);
    EXPECT_NEAR(t.position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(t.position().z, 2.0f, 0.1f);
    world.runFrames(60);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.position(), Vector3(4, 0, 4));
}

TEST_F(TweenTest, ZeroOrBrokenDurationsJumpToTheEndOnTheNextFrame) {
    // NaN compares false with everything, so a simple test for zero or less would let it through.
    // Each pass has its own object, starting at the origin.
    for (float duration : {0.0f, -2.0f, std::nanf("")}) {
        engine::Transform& t = object();
        int calls = 0;
        tweens().move(t, {1, 2, 3}, duration).onComplete([&] { ++calls; });
        world.runFrames(1);
        EXPECT_EQ(t.position(), Vector3(1, 2, 3));
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TweenTest, CancelAllStopsOnlyThatTransform) {
    engine::Transform& a = object();
    engine::Transform& b = object();
    tweens().move(a, {1, 0, 0}, 1.0f);
    tweens().rotate(a, Vector3{0, 90, 0}, 1.0f);
    tweens().move(b, {1, 0, 0}, 1.0f);
    // The result counts the cancelled tweens, here the move and the rotation of a.
    EXPECT_EQ(tweens().cancelAll(a), 2);
    EXPECT_FALSE(tweens().isTweening(a));
    EXPECT_TRUE(tweens().isTweening(b));
}

TEST(TweenEase, EveryCurveRunsFromZeroToOne) {
    using engine::Ease;
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine, Ease::OutCubic}) {
        EXPECT_NEAR(engine::evaluateEase(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::evaluateEase(e, 1.0f), 1.0f, 1e-6f);
        // Progress beyond the end is held at 1 and does not overshoot.
        EXPECT_NEAR(engine::evaluateEase(e, 2.0f), 1.0f, 1e-6f);
        float last = 0.0f;
        for (int i = 1; i <= 20; ++i) {
            const float v = engine::evaluateEase(e, static_cast<float>(i) / 20.0f);
            // In steps of 0.05 no curve may turn back.
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

}  // namespace
