/*
 * Checks clip playback on one Animation component driven by simulated world time. The fixture
 * gives each test a fresh world and an object holding two one-way clips and a looping one. Tests
 * start clips by name, advance the world, then read isPlaying or the state reached through
 * gun["name"]. Settings such as speed and wrapMode are changed on that state, not on the clip.
 */
#include <gtest/gtest.h>

#include "../../support/log_capture.hpp"
#include "platform/animation/animation.hpp"
#include "platform/core/world.hpp"

namespace {

using engine::Animation;
using engine::makeAnimationClip;
using engine::WrapMode;

struct AnimationFixture : ::testing::Test {
    engine::World world;
    Animation& gun = world.createObject("Gun").addComponent<Animation>();
    AnimationFixture() {
        gun.addClip(makeAnimationClip("fire", 0.5f));
        gun.addClip(makeAnimationClip("reload", 2.0f));
        gun.addClip(makeAnimationClip("idle", 1.0f, WrapMode::Loop));
    }
};

TEST_F(AnimationFixture, AClipPlaysForItsLengthInGameTime) {
    ASSERT_TRUE(gun.play("fire"));
    EXPECT_TRUE(gun.isPlaying("fire"));
    world.runFor(0.45f);
    EXPECT_TRUE(gun.isPlaying());
    // Brings the total to 0.55 s, just past the 0.5 s clip.
    world.runFor(0.1f);
    EXPECT_FALSE(gun.isPlaying("fire"));
    EXPECT_FALSE(gun.isPlaying());
}

TEST_F(AnimationFixture, RepeatedPlaysFollowTheClipLengthOverTheSpeed) {
    // A gun that fires whenever nothing plays fires once per length ÷ speed.
    gun["fire"]->speed = 1.25f;  // 0.4 s a shot
    int shots = 0;
    // 120 frames cover 2 s, so a 0.4 s shot lasts about 24 of them; even if each ran 25, plays
    // would start at frames 0, 25, 50, 75 and 100.
    for (int frame = 0; frame < 120; ++frame) {
        if (!gun.isPlaying()) {
            gun.play("fire");
            ++shots;
        }
        world.runFrames(1);
    }
    EXPECT_EQ(shots, 5);  // 2 s at 0.4 s a shot
}

TEST_F(AnimationFixture, PlayingOneClipStopsTheOthers) {
    gun.play("reload");
    gun.play("fire");
    EXPECT_FALSE(gun.isPlaying("reload"));
    EXPECT_TRUE(gun.isPlaying("fire"));
}

TEST_F(AnimationFixture, CrossFadeLetsTheOldClipFadeOut) {
    gun.play("reload");
    gun.crossFade("fire", 0.2f);
    EXPECT_TRUE(gun.isPlaying("reload"));
    world.runFor(0.25f);
    EXPECT_FALSE(gun.isPlaying("reload"));
    EXPECT_TRUE(gun.isPlaying("fire"));
    EXPECT_FLOAT_EQ(gun["fire"]->weight, 1.0f);
}

TEST_F(AnimationFixture, LoopingAndClampedClipsKeepPlayingUntilStopped) {
    gun.play("idle");
    world.runFor(3.3f);
    EXPECT_TRUE(gun.isPlaying("idle"));
    // 3.3 s in a 1 s loop wraps three times and leaves 0.3 s.
    EXPECT_NEAR(gun["idle"]->time, 0.3f, 1e-2f);
    gun["reload"]->wrapMode = WrapMode::ClampForever;
    gun.play("reload");
    world.runFor(3.0f);
    EXPECT_TRUE(gun.isPlaying("reload"));
    EXPECT_FLOAT_EQ(gun["reload"]->time, 2.0f);
    gun.stop();
    EXPECT_FALSE(gun.isPlaying());
}

TEST_F(AnimationFixture, AnUnknownClipIsAWarningAndPlaysNothing) {
    testing_support::LogCapture log;
    EXPECT_FALSE(gun.play("melee"));
    EXPECT_FALSE(gun.isPlaying());
    EXPECT_TRUE(log.contains("The animation state melee could not be played"));
}

TEST_F(AnimationFixture, TheDefaultClipPlaysAutomaticallyWhenEnabled) {
    auto& door = world.createObject("Door");
    // Inactive while being set up, so the clip is assigned before activation, which is what starts
    // it.
    door.setActive(false);
    auto& a = door.addComponent<Animation>();
    a.clip = makeAnimationClip("open", 1.0f);
    door.setActive(true);
    EXPECT_TRUE(a.isPlaying("open"));
}

}  // namespace
