// The shipped clips: every name of the clip table plays a readable file, small and normalised,
// and the sounds heard in play are the ones each moment asks for. That every name the scenes use
// is in the table is checked over the built scenes (tests/scenes/scene_clips_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "../platform/audio/audio_test_clips.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/audio/sound_file.hpp"
#include "platform/core/world.hpp"
#include "support/log_capture.hpp"

namespace {

// The two string literals are joined at compile time, so PC_SOURCE_DIR must expand to a quoted
// string.
const std::string kAudio = PC_SOURCE_DIR "/content/audio";

// Each test gets a fresh world and loads the clip table again. The world is declared before the
// library because the reference is taken from one of its services.
struct ShippedClips : ::testing::Test {
    engine::World world;
    engine::ClipLibrary& library = world.service<engine::ClipLibrary>();
    // The load returns its error as text, and an empty text means success. A failed assertion here
    // keeps the test body from running on a table that did not load.
    void SetUp() override { ASSERT_EQ(library.load(kAudio + "/clips.json"), ""); }
};

TEST_F(ShippedClips, EveryClipIsAReadableSmallNormalisedMonoFile) {
    std::set<std::string> files;
    for (const auto& [name, file] : library.entries()) {
        engine::SoundFileResult r = engine::readSoundFile(file);
        // This asserts rather than expects, because the lines below read through r.data. The first
        // unreadable file therefore ends the test.
        ASSERT_TRUE(r.data) << name << ": " << r.error;
        EXPECT_EQ(r.data->channels, 1) << name << ": 3D sounds need mono";
        EXPECT_EQ(r.data->sampleRate, 22050) << name;
        int peak = 0;
        // The sample is widened to int before its absolute value is taken, so -32768 counts as
        // 32768, which 16 bits cannot hold.
        for (std::int16_t s : r.data->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Full scale is 32768, so -1 dB allows a peak of about 29204. A silent file gives minus
        // infinity and passes here, but the next check catches it.
        EXPECT_LE(20.0 * std::log10(peak / 32768.0), -1.0) << name << " peaks above -1 dBFS";
        // A quarter of full scale is 8192, about -12 dB, so the loudest sample of each clip must
        // lie between roughly -12 and -1 dB.
        EXPECT_GT(peak, 32768 / 4) << name << " is not normalised";
        files.insert(file);
    }
    std::uintmax_t bytes = 0;
    // The sum takes in every regular file in the folder tree, including clips.json and files that
    // no name maps to, so leftover files count against the limit as well.
    for (const auto& e : std::filesystem::recursive_directory_iterator(kAudio)) {
        if (e.is_regular_file()) bytes += e.file_size();
    }
    // The shift gives 3 * 1048576 = 3145728 bytes.
    EXPECT_LT(bytes, 3u << 20) << "content/audio should stay a few MB";
}

TEST_F(ShippedClips, TheLengthReadOffTheFileIsTheLengthDecoded) {
    for (const auto& [name, file] : library.entries()) {
        engine::SoundFileResult r = engine::readSoundFile(file);
        ASSERT_TRUE(r.data) << name << ": " << r.error;
        std::string error;
        // The tolerance is one sample at 22050 Hz, about 45 microseconds. The length found without
        // the decoded samples must agree with them almost exactly, because no wider rounding is
        // allowed.
        EXPECT_NEAR(engine::soundFileLength(file, error), r.data->seconds(), 1.0f / 22050.0f) << name;
        EXPECT_EQ(error, "") << name;
    }
}

TEST_F(ShippedClips, APistolShotIsShorterThanARifleShot) {
    // The two shots are compared with each other and the pistol is also held under half a second,
    // so lengthening both clips together still fails.
    EXPECT_LT(library.clip("pistol_fire")->length(), library.clip("rifle_fire")->length());
    EXPECT_LT(library.clip("pistol_fire")->length(), 0.5f);
}

TEST_F(ShippedClips, LoopsRepeatWithoutAClick) {
    for (const char* name :
         {"engine_bike", "engine_jeep", "engine_boat", "siren", "walkloop", "gameplay_music", "menu_music"}) {
        engine::SoundFileResult r = engine::readSoundFile(library.fileOf(name));
        ASSERT_TRUE(r.data);
        const auto& s = r.data->samples;
        // The step from the last sample to the first is no bigger than the clip's usual steps.
        double typical = 0.0;
        // The 16-bit samples are promoted to int before the subtraction, so even a step from
        // -32768 to 32767 does not overflow.
        for (size_t i = 1; i < s.size(); ++i) typical += std::abs(s[i] - s[i - 1]);
        // There is one step fewer than there are samples, so this needs a clip of at least two
        // samples.
        typical /= static_cast<double>(s.size() - 1);
        // With a usual step of 100 the seam may jump by less than 6 * 100 + 200 = 800. The fixed
        // 200 leaves room for smooth clips whose usual steps are tiny.
        EXPECT_LT(std::abs(s.front() - s.back()), 6.0 * typical + 200.0) << name;
    }
}

// The strongest repeat period of a clip between 1/400 s and 1/20 s, in seconds.
double period(const engine::SoundData& d) {
    // Lags are counted in samples and rounded down. At 22050 Hz they run from 55 (400 Hz) to 1102
    // (20 Hz).
    const auto lagMin = static_cast<size_t>(d.sampleRate / 400),
               lagMax = static_cast<size_t>(d.sampleRate / 20);
    // At most the first second is used, less the longest lag, so that i + lag stays inside the
    // samples. The subtraction is unsigned, so the clip must hold more than lagMax samples.
    const size_t n = std::min<size_t>(d.samples.size(), static_cast<size_t>(d.sampleRate)) - lagMax;
    // The vector is indexed by the lag itself, and the entries below lagMin stay at zero.
    std::vector<double> correlation(lagMax + 1, 0.0);
    // Every lag sums the same n products, so the raw sums can be compared without dividing by a
    // count.
    for (size_t lag = lagMin; lag <= lagMax; ++lag) {
        for (size_t i = 0; i < n; ++i)
            correlation[lag] += static_cast<double>(d.samples[i]) * d.samples[i + lag];
    }
    const double best = *std::max_element(correlation.begin(), correlation.end());
    // Twice the period repeats as well as the period itself: the first lag nearly as good wins.
    for (size_t lag = lagMin; lag <= lagMax; ++lag) {
        // If a clip repeats every 200 samples, lag 400 scores about as high, but the scan meets
        // 200 first and returns about 0.009 s. The accepted lag may lie slightly before the peak,
        // since 90 percent of the best is enough.
        if (correlation[lag] >= 0.9 * best) return static_cast<double>(lag) / d.sampleRate;
    }
    // This is reached when every lag in the range correlates negatively. The zero entries below
    // lagMin are then the best, and no lag in the range comes up to them.
    return 0.0;
}

TEST_F(ShippedClips, TheBikeEngineRunsHigherThanTheCarAndTheJeepLowest) {
    // A fatal assertion cannot be used in a lambda that returns a value, so a failed read is
    // recorded and yields a period of 0.
    const auto periodOf = [&](const char* name) {
        engine::SoundFileResult r = engine::readSoundFile(library.fileOf(name));
        EXPECT_TRUE(r.data) << name;
        return r.data ? period(*r.data) : 0.0;
    };
    const double bike = periodOf("engine_bike"), car = periodOf("engine_car"), jeep = periodOf("engine_jeep");
    // A longer period means a lower pitch, so the bike must have the shortest period and the jeep
    // the longest.
    EXPECT_LT(bike, car);
    EXPECT_LT(car, jeep);
}

TEST_F(ShippedClips, TheDispatchersLinesSoundThroughARadio) {
    // A radio passes about 300-3000 Hz: next to the voice's body, its lows and highs are faint.
    for (const char* name : {"radio_chatter_1", "radio_chatter_2", "radio_chatter_3", "radio_chatter_4"}) {
        engine::SoundFileResult r = engine::readSoundFile(library.fileOf(name));
        ASSERT_TRUE(r.data) << name;
        audio_test::Mix m;
        m.rate = r.data->sampleRate;
        // Each mono sample is written twice, as the left and right halves of a stereo frame.
        for (std::int16_t v : r.data->samples) m.samples.insert(m.samples.end(), {v, v});
        double body = 0.0, low = 0.0, high = 0.0;
        // The loops probe 21, 5 and 7 frequencies, which are the divisors used below. Changing a
        // range or a step means changing its divisor too.
        for (double hz = 500; hz <= 2500; hz += 100) body += m.share(hz);
        for (double hz = 60; hz <= 140; hz += 20) low += m.share(hz);
        for (double hz = 6000; hz <= 9000; hz += 500) high += m.share(hz);
        // The averages per probe are compared, not the sums, because the bands have different
        // numbers of probes. The voice band must hold more than 20 times the average share of the
        // low band, and likewise of the high band.
        EXPECT_GT(body / 21.0, 20.0 * low / 5.0) << name;
        EXPECT_GT(body / 21.0, 20.0 * high / 7.0) << name;
    }
}

// A gunshot fired through an audio source of the scene is heard at once and is over when the
// clip ends; reload clicks are heard on the same source.
TEST_F(ShippedClips, AGunshotFiredIsHeardAndEnds) {
    std::string why;
    auto device = engine::AudioDevice::openLoopback(44100, why);
    ASSERT_TRUE(device) << why;
    audio_test::Mix mix;
    // The tap is set before the device is moved into the audio system, because the local pointer
    // is empty afterwards.
    device->setTap([&mix](std::span<const std::int16_t> s) { mix.add(s); });
    world.service<engine::AudioSystem>().setOutput(std::move(device));
    auto& gun = world.createObject("Gun").addComponent<engine::AudioSource>();
    // The source must not start by itself, or the silence measured before the shot would prove
    // nothing.
    gun.playOnAwake = false;
    world.runFor(0.2f);
    EXPECT_LT(mix.level(), -70.0) << "quiet before the shot";
    gun.playOneShot(library.clip("fireSound"));
    // The mix is emptied before the world runs again, so the silence recorded so far does not
    // dilute the level of the shot.
    mix.clear();
    world.runFor(0.1f);
    EXPECT_GT(mix.level(), -30.0) << "the shot";
    // Together with the 0.1 s already run, this puts the next measurement from 0.5 to 0.8 s after
    // the shot, where only a tail that is too long would still be heard.
    world.runFor(0.4f);
    mix.clear();
    world.runFor(0.3f);
    EXPECT_LT(mix.level(), -60.0) << "and its end";
    // The same source plays a second clip after the first has ended, which shows that a finished
    // one-shot does not block the next.
    gun.playOneShot(library.clip("reloadSound"));
    mix.clear();
    world.runFor(0.6f);
    EXPECT_GT(mix.level(), -45.0) << "the reload clicks";
}

}  // namespace
