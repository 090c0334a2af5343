// The engine loop follows the vehicle's speed; the siren follows its police lights.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/engine_sound.hpp"
#include "vehicles/police_lights.hpp"
#include "vehicles/siren_sound.hpp"

using namespace patrol;

namespace {

struct VehicleRig : ::testing::Test {
    engine::World world;
    engine::GameObject& bike = world.createObject("Bike");
    engine::Rigidbody& body = bike.addComponent<engine::Rigidbody>();
    engine::AudioSource& source = bike.addComponent<engine::AudioSource>();
    EngineSound& engineSound = bike.addComponent<EngineSound>();

    void SetUp() override {
        body.useGravity = false;
        source.setClip(engine::makeClip("engine_bike", 1.0f));
        source.playOnAwake = false;
        engineSound.source = &source;
        engineSound.body = &body;
        engineSound.topSpeed = 30.0f;
    }
    // Holds the body at `speed` m/s for `seconds`.
    void ride(float speed, float seconds) {
        for (float t = 0.0f; t < seconds; t += world.frameTime()) {
            body.setVelocity({0, 0, speed});
            world.runFrames(1);
        }
    }
};

TEST_F(VehicleRig, TheEngineIdlesAtAStandstillAndRisesWithSpeed) {
    world.runFrames(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop);
    EXPECT_NEAR(source.pitch(), engineSound.idlePitch, 1e-3f);
    EXPECT_NEAR(source.volume(), engineSound.idleVolume, 1e-3f);
    struct Step {
        float speed;
        float pitch;
        float volume;
    };
    const float midPitch = (engineSound.idlePitch + engineSound.topPitch) / 2.0f;
    const float midVolume = (engineSound.idleVolume + engineSound.topVolume) / 2.0f;
    for (const Step s :
         {Step{15.0f, midPitch, midVolume}, Step{30.0f, engineSound.topPitch, engineSound.topVolume},
          Step{60.0f, engineSound.topPitch, engineSound.topVolume},
          Step{0.0f, engineSound.idlePitch, engineSound.idleVolume}}) {
        ride(s.speed, 2.0f);
        EXPECT_NEAR(source.pitch(), s.pitch, 0.02f) << s.speed << " m/s";
        EXPECT_NEAR(source.volume(), s.volume, 0.02f) << s.speed << " m/s";
    }
}

TEST_F(VehicleRig, TheEngineEasesIntoAJumpInSpeed) {
    world.runFrames(1);
    ride(30.0f, 0.05f);
    EXPECT_GT(source.pitch(), engineSound.idlePitch);
    EXPECT_LT(source.pitch(), (engineSound.idlePitch + engineSound.topPitch) / 2.0f);
}

TEST_F(VehicleRig, AVehicleTakenBackToItsPoolFallsSilentAndComesBackAtIdle) {
    ride(30.0f, 2.0f);
    bike.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    bike.setActive(true);
    body.setVelocity({});
    world.runFrames(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.pitch(), engineSound.idlePitch + 0.1f);
}

TEST_F(VehicleRig, TheSirenSoundsWhileThePoliceLightsAreOn) {
    auto& lights = bike.addComponent<PoliceLights>();
    auto& holder = world.createObject("Siren", &bike);
    auto& wail = holder.addComponent<engine::AudioSource>();
    wail.playOnAwake = false;
    wail.setClip(engine::makeClip("siren", 2.5f));
    auto& siren = holder.addComponent<SirenSound>();
    siren.lights = &lights;
    siren.source = &wail;
    world.runFrames(2);
    EXPECT_TRUE(wail.isPlaying());
    EXPECT_TRUE(wail.loop);
    world.runFor(3.0f);
    EXPECT_TRUE(wail.isPlaying()) << "it wails on past the end of its clip";
    lights.activeLight = false;
    world.runFrames(1);
    EXPECT_FALSE(wail.isPlaying());
    lights.activeLight = true;
    world.runFrames(1);
    EXPECT_TRUE(wail.isPlaying());
    lights.setEnabled(false);
    world.runFrames(1);
    EXPECT_FALSE(wail.isPlaying()) << "lights that are switched off as a whole light nothing";
}

}  // namespace
