// The player's volume settings reach the mixer's buses at the start and when they change.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "presentation/volume_settings.hpp"
#include "session/settings_keys.hpp"
#include "support/scratch_dir.hpp"

using namespace patrol;

namespace {

// The folder is declared first, so it is destroyed last and outlives the world that stores its
// preferences there.
struct VolumeRig {
    testing_support::ScratchDir dir;
    engine::World world;
    // The comma operator sets the storage path before the preference store is fetched, so the
    // store is first asked for with the scratch folder already in place.
    engine::PreferenceStore& prefs = (world.service<engine::DataDirectory>().setPath(dir.path()),
                                      world.service<engine::PreferenceStore>());
    engine::AudioSystem& audio = world.service<engine::AudioSystem>();
    float music() const { return audio.busVolume(engine::AudioBus::Music); }
    float effects() const { return audio.busVolume(engine::AudioBus::Effects); }
};

TEST(VolumeSettings, SettingsAreSquaredIntoGainsAndHeldTo0To100) {
    struct Case {
        int percent;
        float gain;
    };
    // A setting of 50 gives 0.5 * 0.5 = 0.25. The values -20 and 250 are held to 0 and 100 before
    // squaring, otherwise -20 would give a gain of 0.04.
    for (const Case c : {Case{100, 1.0f}, Case{50, 0.25f}, Case{0, 0.0f}, Case{-20, 0.0f}, Case{250, 1.0f}}) {
        VolumeRig r;
        r.prefs.setInt(pref::settings::musicVolume.name, c.percent);
        // The effects get the opposite setting, for instance 0 when the music is at 100, so buses
        // that were swapped would be noticed.
        r.prefs.setInt(pref::settings::effectsVolume.name, 100 - std::clamp(c.percent, 0, 100));
        r.world.createObject("Sound").addComponent<VolumeSettings>();
        r.world.runFrames(1);
        EXPECT_FLOAT_EQ(r.music(), c.gain) << c.percent;
        EXPECT_FLOAT_EQ(r.effects(), VolumeSettings::gainOf(100 - std::clamp(c.percent, 0, 100)))
            << c.percent;
    }
}

TEST(VolumeSettings, UnsetSettingsLeaveFullVolume) {
    VolumeRig r;
    // The bus is moved away from full volume first, so reading 1.0 afterwards proves that the
    // component wrote it.
    r.audio.setBusVolume(engine::AudioBus::Music, 0.3f);
    r.world.createObject("Sound").addComponent<VolumeSettings>();
    r.world.runFrames(1);
    EXPECT_FLOAT_EQ(r.music(), 1.0f);
    EXPECT_FLOAT_EQ(r.effects(), 1.0f);
}

TEST(VolumeSettings, AChangeMadeWhilePlayingIsHeardOnTheNextFrame) {
    VolumeRig r;
    r.world.createObject("Sound").addComponent<VolumeSettings>();
    r.world.runFrames(1);
    // The preference changes after the component has already applied its values, so the next frame
    // must pick it up: 0.4 * 0.4 = 0.16. The music setting stays unset and keeps full volume.
    r.prefs.setInt(pref::settings::effectsVolume.name, 40);
    r.world.runFrames(1);
    EXPECT_FLOAT_EQ(r.effects(), 0.16f);
    EXPECT_FLOAT_EQ(r.music(), 1.0f);
}

}  // namespace
