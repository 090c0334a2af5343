// The shipped clips: every name of the clip table plays a readable file, small and normalised,
// and the sounds heard in play are the ones each moment asks for.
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

const std::string kAudio = PC_SOURCE_DIR "/content/audio";

struct ShippedClips : ::testing::Test {
    engine::World world;
    engine::ClipLibrary& library = world.service<engine::ClipLibrary>();
    void SetUp() override { ASSERT_EQ(library.load(kAudio + "/clips.json"), ""); }
};

TEST_F(ShippedClips, EveryClipIsAReadableSmallNormalisedMonoFile) {
    std::set<std::string> files;
    for (const auto& [name, file] : library.entries()) {
        engine::SoundFileResult r = engine::readSoundFile(file);
        ASSERT_TRUE(r.data) << name << ": " << r.error;
        EXPECT_EQ(r.data->channels, 1) << name << ": 3D sounds need mono";
        EXPECT_EQ(r.data->sampleRate, 22050) << name;
        int peak = 0;
        for (std::int16_t s : r.data->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LE(20.0 * std::log10(peak / 32768.0), -1.0) << name << " peaks above -1 dBFS";
        EXPECT_GT(peak, 32768 / 4) << name << " is not normalised";
        files.insert(file);
    }
    std::uintmax_t bytes = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(kAudio)) {
        if (e.is_regular_file()) bytes += e.file_size();
    }
    EXPECT_LT(bytes, 3u << 20) << "content/audio should stay a few MB";
}

TEST_F(ShippedClips, TheNamesTheGameAndItsSourcesUseAreMapped) {
    for (const char* name : {"menu_music",      "gameplay_music",
                             "button_click",    "button_next",
                             "level_complete",  "level_failed",
                             "countdown",       "engine_bike",
                             "engine_boat",     "engine_jeep",
                             "engine_car",      "engine_heli",
                             "siren",           "fireSound",
                             "reloadSound",     "readySound",
                             "emptySound",      "explosion",
                             "impact_metal",    "impact_concrete",
                             "walkloop",        "runloop",
                             "crouchloop",      "climbloop",
                             "jumpclip",        "landclip",
                             "deathSound",      "hurt_1",
                             "hurt_2",          "splash",
                             "radio_chatter_1", "radio_chatter_4",
                             "suspect_down",    "target_neutralised",
                             "good_shot"}) {
        EXPECT_FALSE(library.fileOf(name).empty()) << name;
    }
}

TEST_F(ShippedClips, APistolShotIsShorterThanARifleShot) {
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
        for (size_t i = 1; i < s.size(); ++i) typical += std::abs(s[i] - s[i - 1]);
        typical /= static_cast<double>(s.size() - 1);
        EXPECT_LT(std::abs(s.front() - s.back()), 6.0 * typical + 200.0) << name;
    }
}

// A gunshot fired through an audio source of the scene is heard at once and is over when the
// clip ends; reload clicks are heard on the same source.
TEST_F(ShippedClips, AGunshotFiredIsHeardAndEnds) {
    std::string why;
    auto device = engine::AudioDevice::openLoopback(44100, why);
    ASSERT_TRUE(device) << why;
    audio_test::Mix mix;
    device->setTap([&mix](std::span<const std::int16_t> s) { mix.add(s); });
    world.service<engine::AudioSystem>().setOutput(std::move(device));
    auto& gun = world.createObject("Gun").addComponent<engine::AudioSource>();
    gun.playOnAwake = false;
    world.runFor(0.2f);
    EXPECT_LT(mix.level(), -70.0) << "quiet before the shot";
    gun.playOneShot(library.clip("fireSound"));
    mix.clear();
    world.runFor(0.1f);
    EXPECT_GT(mix.level(), -30.0) << "the shot";
    world.runFor(0.4f);
    mix.clear();
    world.runFor(0.3f);
    EXPECT_LT(mix.level(), -60.0) << "and its end";
    gun.playOneShot(library.clip("reloadSound"));
    mix.clear();
    world.runFor(0.6f);
    EXPECT_GT(mix.level(), -45.0) << "the reload clicks";
}

}  // namespace
