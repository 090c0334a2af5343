// The engine loop follows the vehicle's speed; the siren follows its police lights.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/engine_sound.hpp"
#include "vehicles/impact_sound.hpp"
#include "vehicles/police_lights.hpp"
#include "vehicles/siren_sound.hpp"

using namespace patrol;

namespace {

// Each reference is initialised from a member above it, so the world has to come first and the
// bike before its components. A test starts with a wired engine sound that has not yet run a
// frame.
struct VehicleRig : ::testing::Test {
    engine::World world;
    engine::GameObject& bike = world.createObject("Bike");
    engine::Rigidbody& body = bike.addComponent<engine::Rigidbody>();
    engine::AudioSource& source = bike.addComponent<engine::AudioSource>();
    EngineSound& engineSound = bike.addComponent<EngineSound>();

    void SetUp() override {
        body.useGravity = false;
        source.setClip(engine::makeClip("engine_bike", 1.0f));
        // Switched off so that a playing source proves the engine sound started it.
        source.playOnAwake = false;
        engineSound.source = &source;
        engineSound.body = &body;
        // Puts the halfway point of the speed range at 15 m/s, which the midpoint checks rely on.
        engineSound.topSpeed = 30.0f;
    }
    // Holds the body at `speed` m/s for `seconds`.
    void ride(float speed, float seconds) {
        for (float t = 0.0f; t < seconds; t += world.frameTime()) {
            // Set again before each frame, so that nothing in the physics can slow the body during
            // a long ride.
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
    // Pitch and volume follow speed linearly, so 15 of 30 m/s lands midway between the idle and
    // top values.
    const float midPitch = (engineSound.idlePitch + engineSound.topPitch) / 2.0f;
    const float midVolume = (engineSound.idleVolume + engineSound.topVolume) / 2.0f;
    // 60 m/s is twice the top speed and must give the same values as 30. The last step returns to
    // 0 to check the way down as well.
    for (const Step s :
         {Step{15.0f, midPitch, midVolume}, Step{30.0f, engineSound.topPitch, engineSound.topVolume},
          Step{60.0f, engineSound.topPitch, engineSound.topVolume},
          Step{0.0f, engineSound.idlePitch, engineSound.idleVolume}}) {
        // Sound values ease towards their target, so two seconds are allowed for them to settle
        // within 0.02.
        ride(s.speed, 2.0f);
        EXPECT_NEAR(source.pitch(), s.pitch, 0.02f) << s.speed << " m/s";
        EXPECT_NEAR(source.volume(), s.volume, 0.02f) << s.speed << " m/s";
    }
}

TEST_F(VehicleRig, TheEngineEasesIntoAJumpInSpeed) {
    world.runFrames(1);
    // Far too short for the easing to finish: the pitch has left idle but covered less than half
    // the way to the top.
    ride(30.0f, 0.05f);
    EXPECT_GT(source.pitch(), engineSound.idlePitch);
    EXPECT_LT(source.pitch(), (engineSound.idlePitch + engineSound.topPitch) / 2.0f);
}

TEST_F(VehicleRig, AVehicleTakenBackToItsPoolFallsSilentAndComesBackAtIdle) {
    ride(30.0f, 2.0f);
    bike.setActive(false);
    // Checked without running a frame, so deactivating the bike must itself stop the sound.
    EXPECT_FALSE(source.isPlaying());
    bike.setActive(true);
    body.setVelocity({});
    world.runFrames(1);
    EXPECT_TRUE(source.isPlaying());
    // One frame is too short to ease down from the top pitch, so a value this close to idle means
    // the pitch was reset and not carried over from the ride.
    EXPECT_LT(source.pitch(), engineSound.idlePitch + 0.1f);
}

TEST_F(VehicleRig, TheSirenSoundsWhileThePoliceLightsAreOn) {
    auto& lights = bike.addComponent<PoliceLights>();
    auto& holder = world.createObject("Siren", &bike);
    // A separate source on a child, so the siren and the engine loop can play and stop
    // independently.
    auto& wail = holder.addComponent<engine::AudioSource>();
    wail.playOnAwake = false;
    wail.setClip(engine::makeClip("siren", 2.5f));
    auto& siren = holder.addComponent<SirenSound>();
    siren.lights = &lights;
    siren.source = &wail;
    world.runFrames(2);
    EXPECT_TRUE(wail.isPlaying());
    EXPECT_TRUE(wail.loop);
    // Longer than the 2.5 s clip, so only a looping source is still playing.
    world.runFor(3.0f);
    EXPECT_TRUE(wail.isPlaying()) << "it wails on past the end of its clip";
    lights.activeLight = false;
    world.runFrames(1);
    EXPECT_FALSE(wail.isPlaying());
    lights.activeLight = true;
    world.runFrames(1);
    EXPECT_TRUE(wail.isPlaying());
    // `activeLight` is still true here, so the siren must also check whether the lights component
    // is enabled.
    lights.setEnabled(false);
    world.runFrames(1);
    EXPECT_FALSE(wail.isPlaying()) << "lights that are switched off as a whole light nothing";
}

TEST_F(VehicleRig, ACrashSoundsByWhatWasHitAndHowHard) {
    // A second source on the bike, so the engine loop cannot affect the count of crash sounds.
    auto& crashes = bike.addComponent<engine::AudioSource>();
    crashes.playOnAwake = false;
    auto& impact = bike.addComponent<ImpactSound>();
    impact.source = &crashes;
    impact.metal = engine::makeClip("impact_metal", 0.6f);
    impact.concrete = engine::makeClip("impact_concrete", 0.35f);
    auto& other = world.createObject("Car");
    auto& otherBody = other.addComponent<engine::Rigidbody>();
    auto& wall = world.createObject("Wall").addComponent<engine::BoxCollider>();
    world.runFrames(1);

    struct Case {
        const char* what;
        engine::Vector3 velocity;
        bool againstABody;
        const char* clip;  // nullptr: silent
        float volumeScale;
    };
    // Only speed along the contact normal (0, 0, 1) counts, whatever its sign: the scrape moves at
    // 20 m/s but has just 0.5 along the normal, so it stays silent, while -15 and 9 both sound.
    for (const Case c : {
             Case{"a touch", {0, 0, 2}, false, nullptr, 0.0f},
             Case{"into a wall at 15 m/s", {0, 0, -15}, false, "impact_concrete", 1.0f},
             Case{"into a car at 9 m/s", {0, 0, 9}, true, "impact_metal", 0.65f},
             Case{"scraping along the wall", {20, 0, 0.5f}, false, nullptr, 0.0f},
         }) {
        // Clears the one-shots of the previous case, so each count below starts from zero.
        crashes.stop();
        world.runFor(0.5f);  // past the last hit's quiet time
        engine::Collision hit;
        hit.collider = &wall;
        // The collider is the wall in every case, so the presence of a rigidbody alone chooses
        // metal over concrete.
        if (c.againstABody) hit.rigidbody = &otherBody;
        hit.relativeVelocity = c.velocity;
        hit.contacts.push_back({{0, 0.5f, 2}, {0, 0, 1}, 0.0f, nullptr, nullptr});
        impact.onCollisionEnter(hit);
        if (c.clip == nullptr) {
            EXPECT_EQ(crashes.oneShotCount(), 0) << c.what;
            continue;
        }
        // Must end the test on failure, because the next lines read the first element of the list.
        ASSERT_EQ(crashes.oneShotCount(), 1) << c.what;
        EXPECT_EQ(crashes.oneShots().front().clip->name(), c.clip) << c.what;
        EXPECT_NEAR(crashes.oneShots().front().volumeScale, c.volumeScale, 0.01f) << c.what;
        // Repeats the hit with no time passed, inside the quiet time the first one began.
        impact.onCollisionEnter(hit);
        EXPECT_EQ(crashes.oneShotCount(), 1)
            << c.what << ": the contact re-opening at once is not a second crash";
    }
}

}  // namespace
