/*
 * Reads both percentages from the preference store every frame and writes to the mixer only when
 * one differs from the last applied.
 */
#include "presentation/volume_settings.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/settings_keys.hpp"

namespace patrol {

// Clamped before squaring: 50 gives 0.25, 100 gives 1, and 150 also gives 1.
float VolumeSettings::gainOf(int percent) {
    const float f = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    return f * f;
}

void VolumeSettings::onStart() {
    apply(true);
}

void VolumeSettings::onUpdate() {
    apply(false);
}

void VolumeSettings::apply(bool always) {
    const auto& prefs = world().service<engine::PreferenceStore>();
    const int music =
        prefs.getInt(pref::settings::musicVolume.name, pref::settings::musicVolume.defaultValue);
    const int effects =
        prefs.getInt(pref::settings::effectsVolume.name, pref::settings::effectsVolume.defaultValue);
    // The first call passes always, so the buses are set whatever is stored, even a value equal to
    // the initial -1.
    if (!always && music == music_ && effects == effects_) return;
    music_ = music;
    effects_ = effects;
    auto& audio = world().service<engine::AudioSystem>();
    audio.setBusVolume(engine::AudioBus::Music, gainOf(music));
    audio.setBusVolume(engine::AudioBus::Effects, gainOf(effects));
}

}  // namespace patrol
