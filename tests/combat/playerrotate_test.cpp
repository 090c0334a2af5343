/*
 * Feeds scripted mouse movement, aiming and Escape to a body on foot, then checks how far it turns
 * and who holds the pointer. The component's yaw counts from the heading the body had at the
 * start, so tests compare both that yaw and the body's world heading. Input must be set before the
 * frames that should see it. The time scale is global, so tests that change it end by setting it
 * back to 1.
 */
#include <gtest/gtest.h>

#include "combat/on_foot_controls.hpp"
#include "combat/playerrotate.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "support/log_capture.hpp"

using engine::Vector3;

namespace {

struct Body {
    // Declared before the world, so it is built first and destroyed last, and covers the world's
    // whole life.
    testing_support::LogCapture log;
    engine::World world;
    engine::ScriptedInput* input = nullptr;
    engine::GameObject* body = nullptr;
    patrol::playerrotate* rotate = nullptr;

    explicit Body(float startYaw = 0.0f) {
        input = &world.service<engine::ScriptedInput>();
        body = &world.createObject("Player");
        // Set before the component is added and the first frame runs, because that heading becomes
        // the zero of its yaw.
        body->transform().setEulerAngles({0, startYaw, 0});
        rotate = &body->addComponent<patrol::playerrotate>();
        world.runFrames(1);
    }
    float yaw() const { return body->transform().eulerAngles().y; }
    /// Drags by `x` units of "Mouse X" on each of `frames` frames.
    void drag(float x, int frames) {
        input->setAxis("Mouse X", x);
        world.runFrames(frames);
        // Without this the axis would keep its value and later frames would go on turning the
        // body.
        input->setAxis("Mouse X", 0.0f);
    }
};

}  // namespace

TEST(PlayerRotate, TurnsFromWhereTheBodyFacedBySixDegreesAUnit) {
    Body b(40.0f);
    // 2 units x 6 degrees x 3 frames = 36, added to the starting 40.
    b.drag(2.0f, 3);
    EXPECT_NEAR(b.rotate->yaw(), 36.0f, 1e-4f);
    EXPECT_NEAR(b.yaw(), 76.0f, 0.01f) << "reached in the frame (125 x 1/60 > 1)";
}

TEST(PlayerRotate, AimingTurnsSixtyTimesLess) {
    float normal = 0.0f, aiming = 0.0f;
    {
        Body b;
        b.drag(5.0f, 2);
        normal = b.rotate->yaw();
    }
    {
        Body b;
        b.input->hold("Aim", 1.0f);
        // The same drag gives 5 x 6 x 2 = 60 degrees normally and 1 degree while aiming.
        b.drag(5.0f, 2);
        aiming = b.rotate->yaw();
    }
    EXPECT_NEAR(normal / aiming, 60.0f, 1e-3f);
}

TEST(PlayerRotate, AYawPastAFullTurnIsWrappedOnceThenHeldWithinTheLimits) {
    Body b;
    b.drag(10.0f, 6);  // 60 a frame: 360 after 6 frames
    EXPECT_NEAR(b.rotate->yaw(), 360.0f, 1e-3f);
    b.drag(10.0f, 1);
    EXPECT_NEAR(b.rotate->yaw(), 60.0f, 1e-3f) << "420 wraps to 60";
    b.rotate->maximumX = 90.0f;
    // From 60 the first frame would reach 120, so the limit of 90 already holds there and the
    // second frame cannot pass it.
    b.drag(10.0f, 2);
    EXPECT_NEAR(b.rotate->yaw(), 90.0f, 1e-3f) << "clamped to the limit";
    b.drag(-100.0f, 1);  // 90 - 600 = -510: wrapped to -150, then clamped to -360..90
    EXPECT_NEAR(b.rotate->yaw(), -150.0f, 1e-3f);
}

TEST(PlayerRotate, NothingTurnsBelowAQuarterOfNormalSpeed) {
    Body b;
    engine::Time::setTimeScale(0.2f);
    b.drag(5.0f, 3);
    EXPECT_FLOAT_EQ(b.rotate->yaw(), 0.0f);
    // The threshold itself still turns, and by the full 5 x 6 = 30 degrees: the drag is not scaled
    // by the time scale.
    engine::Time::setTimeScale(0.25f);
    b.drag(5.0f, 1);
    EXPECT_NEAR(b.rotate->yaw(), 30.0f, 1e-4f);
    engine::Time::setTimeScale(1.0f);
}

TEST(PlayerRotate, OnALadderFacesItAndTurnsFromThereAfterwards) {
    Body b;
    b.drag(5.0f, 2);
    b.rotate->climbing = true;
    // Facing +x is a heading of 90. The 60 degrees dragged before are dropped, so one unit
    // afterwards gives 90 + 6 = 96.
    b.rotate->ladderforward = {1, 0, 0};
    b.world.runFrames(1);
    EXPECT_NEAR(b.yaw(), 90.0f, 0.01f);
    EXPECT_FLOAT_EQ(b.rotate->yaw(), 0.0f);
    b.rotate->climbing = false;
    b.drag(1.0f, 1);
    EXPECT_NEAR(b.yaw(), 96.0f, 0.01f) << "the ladder's facing became the start";
}

TEST(PlayerRotate, EscapeTogglesTheLookPauseOncePerPressAndThePointerFollows) {
    Body b;
    auto& lock = b.body->addComponent<patrol::OnFootControls>();
    b.world.runFrames(1);
    auto& input = b.world.service<engine::Input>();
    EXPECT_TRUE(lock.wantsLock());
    EXPECT_TRUE(input.cursorLocked());
    EXPECT_TRUE(input.touchLook() && input.touchMove()) << "the touch look and move stick are on foot's";
    EXPECT_FALSE(input.cursorVisible());
    b.input->pressKey(engine::Key::Escape);
    b.world.runFrames(3);
    EXPECT_TRUE(b.rotate->paused());
    EXPECT_FALSE(input.cursorLocked());
    EXPECT_TRUE(input.cursorVisible());
    b.input->pressKey(engine::Key::Escape);
    b.world.runFrames(2);
    EXPECT_FALSE(b.rotate->paused());
    EXPECT_TRUE(input.cursorLocked());

    // The game's pause frees it; resuming captures it again.
    engine::Time::setTimeScale(0.0f);
    b.world.runFrames(1);
    EXPECT_FALSE(input.cursorLocked());
    engine::Time::setTimeScale(1.0f);
    b.world.runFrames(1);
    EXPECT_TRUE(input.cursorLocked());
    // Leaving on foot frees it and hands the touch screen back to the vehicle's pads.
    b.body->setActive(false);
    EXPECT_FALSE(input.cursorLocked());
    EXPECT_TRUE(input.cursorVisible());
    EXPECT_FALSE(input.touchLook() || input.touchMove());
}
