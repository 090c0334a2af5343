// The OpenAL output, rendered through the loopback device: what the sources' state says is what
// comes out of the mix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/log_capture.hpp"
#include "../../support/scratch_dir.hpp"
#include "audio_test_clips.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"

namespace {

using audio_test::Mix;
using engine::AudioSource;

// Levels are in decibels. Anything below this counts as silence, far from the -20 that a playing
// tone has to exceed.
constexpr double kSilent = -70.0;

// Every test gets a world whose audio output renders into `mix` instead of to a sound card. Tests
// change sources, run frames and then measure what was collected.
struct Loopback : ::testing::Test {
    testing_support::ScratchDir dir;
    engine::World world;
    Mix mix;
    engine::AudioDevice* device = nullptr;
    engine::AudioClipPtr tone;
    engine::GameObject& ears = world.createObject("Camera");

    void SetUp() override {
        // 441 Hz for 2 s is 882 whole cycles, so the tone has no break where a looping source
        // wraps.
        ASSERT_EQ(audio_test::writeTone(dir.file("tone.wav"), 441.0f, 2.0f), "");
        tone = engine::makeClip("tone", 2.0f, dir.file("tone.wav"));
        std::string why;
        auto out = engine::AudioDevice::openLoopback(44100, why);
        ASSERT_TRUE(out) << why;
        // Only a borrowed pointer, kept for voiceCount(). Ownership moves to the AudioSystem
        // below, so it must be taken before the move and is valid only while that output stays in
        // place.
        device = out.get();
        // Each rendered block is added to the mix as it comes, so the mix grows until a test
        // clears it.
        device->setTap([this](std::span<const std::int16_t> s) { mix.add(s); });
        world.service<engine::AudioSystem>().setOutput(std::move(out));
        // Sound is heard from the camera with this tag, so moving or turning `ears` changes what
        // spatial sources sound like.
        ears.setTag(std::string(engine::kMainCameraTag));
        ears.addComponent<engine::Camera>();
    }

    AudioSource& speaker(const char* name, engine::Vector3 at = {}, bool spatial = false) {
        auto& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& s = o.addComponent<AudioSource>();
        // Nothing sounds until a test calls play(). With looping on, the tone cannot run out
        // during a measurement.
        s.playOnAwake = false;
        s.loop = true;
        s.spatial = spatial;
        s.setClip(tone);
        return s;
    }
    // The level of the next `seconds` of the mix, after a few frames for the mixer to follow
    // (what it rendered before a change still sounds out in the first of them).
    double listen(float seconds, int channel = -1) {
        world.runFrames(3);
        // After this the mix holds only the new window, so a test can call listen() and then ask
        // for levels or shares of that same stretch.
        mix.clear();
        world.runFor(seconds);
        // Channel 0 is left and 1 is right; the default of -1 measures them together.
        return mix.level(channel);
    }
};

TEST_F(Loopback, RendersExactlyTheFramesRealTime) {
    world.runFrames(60);
    // 60 frames are one second of world time, so 44100 sample frames of two channels each. Silence
    // is rendered as well and counts.
    EXPECT_EQ(mix.samples.size(), 44100u * 2u);
    EXPECT_LT(mix.level(), kSilent) << "nothing plays yet";
}

TEST_F(Loopback, APlayingSourceIsHeardUntilItStops) {
    AudioSource& s = speaker("Radio");
    s.play();
    EXPECT_GT(listen(0.5f), -20.0);
    // Loudness alone would not show which sound is playing, so this asks that over half of the mix
    // lies at the tone's 441 Hz.
    EXPECT_GT(mix.share(441.0), 0.5) << "the clip's own tone";
    s.stop();
    EXPECT_LT(listen(0.2f), kSilent);
}

TEST_F(Loopback, TheListenerPauseHoldsEverySourceButThoseThatIgnoreIt) {
    AudioSource& s = speaker("Engine");
    s.play();
    listen(0.2f);
    engine::AudioListener::setPaused(true);
    EXPECT_LT(listen(0.5f), kSilent);
    AudioSource& ui = speaker("Click");
    // Set before play(), while the listener is already paused, so this source starts although the
    // other one is held.
    ui.ignoreListenerPause = true;
    ui.play();
    EXPECT_GT(listen(0.2f), -20.0);
    // Stopped so that the last level can only come from the first source, which goes on without a
    // second play().
    ui.stop();
    engine::AudioListener::setPaused(false);
    EXPECT_GT(listen(0.2f), -20.0);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(Loopback, VolumeBusAndMuteScaleTheSource) {
    AudioSource& s = speaker("Music");
    s.bus = engine::AudioBus::Music;
    s.play();
    const double full = listen(0.3f);
    s.setVolume(0.5f);
    // Halving the volume changes the level by 20·log10(0.5), about -6 dB.
    EXPECT_NEAR(listen(0.3f), full - 6.0, 1.0);
    world.service<engine::AudioSystem>().setBusVolume(engine::AudioBus::Effects, 0.0f);
    EXPECT_NEAR(listen(0.3f), full - 6.0, 1.0) << "the effects bus leaves music alone";
    world.service<engine::AudioSystem>().setBusVolume(engine::AudioBus::Music, 0.0f);
    EXPECT_LT(listen(0.3f), kSilent);
    // The bus is opened again first, so that the silence measured next can only come from the
    // mute.
    world.service<engine::AudioSystem>().setBusVolume(engine::AudioBus::Music, 1.0f);
    s.mute = true;
    EXPECT_LT(listen(0.3f), kSilent);
}

TEST_F(Loopback, SpatialSourcesRollOffFromFiveToEightyMetres) {
    AudioSource& s = speaker("Siren", {0, 0, 3}, true);
    s.play();
    // At 3 m the source is inside the 5 m within which distance makes no difference, so this is
    // the reference for the cases below.
    const double near = listen(0.3f);
    struct Case {
        float distance;
        double below;  // dB under the near level, at least
        double above;  // ... and at most
    };
    // With a straight-line fall, 42.5 m is half way from 5 to 80, a gain of 0.5 or 6 dB down. At
    // 70 m the gain is (80 - 70) / 75 = 0.133, about 17.5 dB down. Both lie well inside the
    // bounds.
    for (const Case c : {Case{5.0f, -0.5, 0.5}, Case{42.5f, 4.0, 8.0}, Case{70.0f, 14.0, 22.0}}) {
        s.transform().setPosition({0, 0, c.distance});
        const double l = listen(0.3f);
        EXPECT_GE(near - l, c.below) << c.distance << " m";
        EXPECT_LE(near - l, c.above) << c.distance << " m";
    }
    s.transform().setPosition({0, 0, 90});
    EXPECT_LT(listen(0.3f), kSilent) << "past 80 m";
}

TEST_F(Loopback, ASourceOnTheRightIsHeardOnTheRight) {
    // The camera looks along +Z, so +X is its right whichever way OpenAL counts its axes.
    AudioSource& s = speaker("Right", {10, 0, 0}, true);
    s.play();
    // The returned level is not needed; the call fills the mix so that its two channels can be
    // compared.
    listen(0.3f);
    EXPECT_GT(mix.level(1), mix.level(0) + 6.0);
    ears.transform().setEulerAngles({0, 180, 0});  // turned round, it is on the left
    listen(0.3f);
    EXPECT_GT(mix.level(0), mix.level(1) + 6.0);
}

TEST_F(Loopback, PitchRaisesTheTone) {
    AudioSource& s = speaker("Engine");
    s.setPitch(2.0f);
    s.play();
    listen(0.3f);
    // Double pitch moves the tone from 441 to 882 Hz, and the next check makes sure that the
    // original is gone and not merely joined by the new one.
    EXPECT_GT(mix.share(882.0), 0.5);
    EXPECT_LT(mix.share(441.0), 0.05);
}

TEST_F(Loopback, OneShotsGetVoicesOfTheirOwnUntilTheyEnd) {
    ASSERT_EQ(audio_test::writeTone(dir.file("shot.wav"), 441.0f, 0.25f), "");
    auto shot = engine::makeClip("shot", 0.25f, dir.file("shot.wav"));
    AudioSource& gun = speaker("Gun");
    gun.playOneShot(shot);
    gun.playOneShot(shot, 0.5f);
    world.runFrames(1);
    // One source with two shots uses two voices, and none for its looping clip, which was never
    // played.
    EXPECT_EQ(device->voiceCount(), 2);
    EXPECT_GT(listen(0.1f), -20.0);
    // With the frames already run this makes about 0.27 s, just past the 0.25 s shots. The
    // source's loop flag does not make them repeat.
    world.runFor(0.1f);
    EXPECT_LT(listen(0.3f), kSilent);
    EXPECT_EQ(device->voiceCount(), 0);
}

TEST_F(Loopback, ADestroyedSourceFallsSilentAndGivesBackItsVoice) {
    AudioSource& s = speaker("Doomed");
    s.play();
    listen(0.1f);
    EXPECT_EQ(device->voiceCount(), 1);
    // Looping sound must not outlive its object, or the voice would never be returned.
    world.destroy(s.gameObject());
    EXPECT_LT(listen(0.2f), kSilent);
    EXPECT_EQ(device->voiceCount(), 0);
}

TEST_F(Loopback, AOneShotOnAnObjectDestroyedTheSameFrameIsHeardToItsEnd) {
    ASSERT_EQ(audio_test::writeTone(dir.file("shot.wav"), 441.0f, 0.3f), "");
    AudioSource& s = speaker("Pickup", {3.0f, 0.0f, 0.0f}, true);
    s.playOneShot(engine::makeClip("shot", 0.3f, dir.file("shot.wav")));
    // Destroyed before a single frame has run, so the mixer first sees the shot when its source is
    // already going away.
    world.destroy(s.gameObject());
    world.runFrames(1);
    EXPECT_EQ(device->voiceCount(), 1);
    // Clears directly instead of calling listen(), whose extra frames would use up part of the 0.3
    // s shot. The stretch measured ends at about 0.17 s.
    mix.clear();
    world.runFor(0.15f);
    EXPECT_GT(mix.level(1), mix.level(0) + 3.0) << "heard where the object was, on the right";
    EXPECT_GT(mix.level(), -25.0);
    // About 0.37 s since the start, so the 0.3 s shot is over.
    world.runFor(0.2f);
    EXPECT_LT(listen(0.3f), kSilent);
    EXPECT_EQ(device->voiceCount(), 0) << "the voice is given back";
}

TEST_F(Loopback, AClipWithNoReadableFileIsSilentAndSaidOnce) {
    testing_support::LogCapture log;
    AudioSource& s = speaker("Broken");
    s.setClip(engine::makeClip("gone", 1.0f, dir.file("gone.ogg")));
    s.play();
    EXPECT_LT(listen(0.3f), kSilent);
    // A second play() of the same clip must not log the message again.
    s.play();
    listen(0.1f);
    EXPECT_EQ(log.count(dir.file("gone.ogg") + ": cannot be opened; the clip 'gone' plays silent"), 1);
    EXPECT_TRUE(s.isPlaying()) << "the game goes on as if it played";
}

TEST_F(Loopback, AClipMadeByNameIsFoundInTheClipTable) {
    std::ofstream(dir.file("clips.json")) << R"({"clips": {"fireSound": "tone.wav"}})";
    ASSERT_EQ(world.service<engine::ClipLibrary>().load(dir.file("clips.json")), "");
    AudioSource& s = speaker("Gun");
    // This clip has no path of its own. Its name is looked up in the table loaded above, where
    // "tone.wav" is found beside the table file.
    s.setClip(engine::makeClip("fireSound", 2.0f));
    s.play();
    EXPECT_GT(listen(0.3f), -20.0);
}

TEST(AudioRecording, TheMixIsWrittenAsAWavWhenTheWorldEnds) {
    testing_support::ScratchDir dir;
    ASSERT_EQ(audio_test::writeTone(dir.file("tone.wav"), 441.0f, 1.0f), "");
    {
        // The inner scope matters: the recording is written when this world is destroyed, so it
        // must be gone before the file is read.
        engine::World world;
        ASSERT_EQ(engine::startAudioRecording(world, dir.file("out.wav")), "");
        auto& s = world.createObject("S").addComponent<AudioSource>();
        s.setClip(engine::makeClip("tone", 1.0f, dir.file("tone.wav")));
        s.play();
        world.runFrames(30);
    }
    engine::SoundFileResult r = engine::readSoundFile(dir.file("out.wav"));
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->channels, 2);
    EXPECT_EQ(r.data->sampleRate, 44100);
    // 30 frames at 60 a second give half a second of sound.
    EXPECT_NEAR(r.data->seconds(), 0.5f, 1e-3f);
}

TEST(AudioRecording, AFolderThatIsNotThereIsRefusedAtTheStart) {
    engine::World world;
    EXPECT_EQ(engine::startAudioRecording(world, "/nonexistent-dir/out.wav"),
              "the sound cannot be recorded: there is no folder '/nonexistent-dir'");
    // A refused start leaves no output behind, so the world goes on without sound.
    EXPECT_EQ(world.service<engine::AudioSystem>().output(), nullptr);
}

TEST(AudioRecording, AFileThatCannotBeWrittenAtTheEndIsLoggedNotCrashedOn) {
    testing_support::LogCapture log;
    testing_support::ScratchDir dir;
    {
        engine::World world;
        std::filesystem::create_directory(dir.path() + "/sub");
        ASSERT_EQ(engine::startAudioRecording(world, dir.path() + "/sub/out.wav"), "");
        world.runFrames(3);
        // The folder exists when the recording starts, so the early check passes and the failure
        // can only appear when the world ends.
        std::filesystem::remove_all(dir.path() + "/sub");  // taken away during the run
    }
    // Exactly one error is expected, and reaching this line at all shows that the failed write did
    // not end the program.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors().front().find("The sound recording could not be written"), std::string::npos);
}

}  // namespace
