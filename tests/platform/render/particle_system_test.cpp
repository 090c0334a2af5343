/*
 * Runs particle systems inside a real world and checks how many particles live after given
 * stretches of game time. The tests drive emission by hand, by playing and by activating the
 * object, then let the world run past the particle lifetime to see the count fall to zero. Timings
 * are kept clear of the exact limits, so a frame more or less does not change the result.
 */
#include <gtest/gtest.h>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/render/particle_system.hpp"

namespace {

using engine::ParticleSystem;

// The world must stay declared above the reference, because make() uses it while the reference is
// being initialised.
struct ParticleFixture : ::testing::Test {
    engine::World world;
    ParticleSystem& ps = make();
    ParticleSystem& make() {
        world.beginBatch();  // set the fields before the system wakes, as a prefab does
        auto& p = world.createObject("Smoke").addComponent<ParticleSystem>();
        p.playOnAwake = false;
        world.endBatch();
        return p;
    }
};

TEST_F(ParticleFixture, EmittedParticlesLiveTheirLifetimeInGameTime) {
    ps.startLifetime = 1.0f;
    ps.emit(5);
    EXPECT_EQ(ps.particleCount(), 5);
    world.runFor(0.9f);
    EXPECT_EQ(ps.particleCount(), 5);
    // The total is now 1.05 s, just past the lifetime of one second.
    world.runFor(0.15f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleFixture, ParticlesHoldWhileTheGameIsPaused) {
    ps.startLifetime = 0.5f;
    ps.emit(1);
    engine::Time::setTimeScale(0.0f);
    world.runFor(2.0f);
    EXPECT_EQ(ps.particleCount(), 1);
    // The time scale is shared by the whole process, so it must go back to 1 here, for the wait
    // below and for later tests.
    engine::Time::setTimeScale(1.0f);
    world.runFor(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleFixture, EmitStopsAtTheParticleLimit) {
    ps.maxParticles = 3;
    ps.emit(10);
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleFixture, PlayingEmitsAtTheRateAndAOneShotSystemEndsAfterItsParticles) {
    ps.looping = false;
    ps.duration = 1.0f;
    ps.emissionRate = 20.0f;
    ps.startLifetime = 0.5f;
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    world.runFor(1.0f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "its last particles still live";
    // At 20 a second with half a second of life, about ten are alive; the loose bound allows for
    // frame timing.
    EXPECT_GT(ps.particleCount(), 5);
    world.runFor(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleFixture, ALoopingSystemKeepsEmittingUntilStopped) {
    ps.duration = 0.5f;
    ps.emissionRate = 10.0f;
    ps.startLifetime = 0.3f;
    ps.burstCount = 2;
    ps.play();
    world.runFor(3.0f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    // Stopping ends the playing state at once, unlike a one-shot system that runs out, which plays
    // until its last particle dies.
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    world.runFor(0.4f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleFixture, PlayOnAwakeStartsWhenTheObjectIsActivatedAndSwitchingOffClears) {
    auto& o = world.createObject("Flash");
    // Switched off before the component is added, so that waking, and with it the burst, waits for
    // activation.
    o.setActive(false);
    auto& fx = o.addComponent<ParticleSystem>();
    fx.burstCount = 4;
    EXPECT_FALSE(fx.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 4);
    o.setActive(false);
    EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(ParticleFixture, ParticlesLeaveAlongTheObjectsForward) {
    ps.spreadAngle = 0.0f;
    ps.startSpeed = 2.0f;
    // A quarter turn about y swings forward from +z to +x, so 2 m/s for 0.5 s ends at x = 1.
    ps.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    ps.emit(1);
    world.runFor(0.5f);
    EXPECT_NEAR(ps.particles().front().position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(ps.particles().front().position.z, 0.0f, 1e-3f);
}

}  // namespace
