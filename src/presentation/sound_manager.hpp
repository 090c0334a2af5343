#pragma once
// The one owner of the background music and the two button sounds. It lives on an object of the
// first scene that holds it and survives every later load, so the music runs on across menus
// and levels; each screen asks it for its track. A copy met in a later scene removes itself.
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"

namespace patrol {

class SoundManager final : public engine::Behaviour {
public:
    engine::AudioClipPtr MM;  // menu music
    engine::AudioClipPtr GP;  // gameplay music
    engine::Ref<engine::AudioSource> clickSound;
    engine::Ref<engine::AudioSource> NextClickedSound;
    engine::Ref<engine::AudioSource> MyaudioSource;

    /// The running world's kept instance; failing that, one found in its loaded scenes (which is
    /// then kept and survives loads). Null when no scene holds one.
    static SoundManager* Instance();

    void MMBgSound();
    void GPBgSound();
    void SSBgSound();
    void MuteBg();
    void PlayBg();
    void PlayClickSound();
    void PlayNextSound();

    void onCreate() override;

    static constexpr float kMenuVolume = 0.6f;
    static constexpr float kGameplayVolume = 0.45f;
    static constexpr float kSelectionVolume = 0.5f;
    static constexpr float kPlayVolume = 0.8f;

private:
    void switchMusic(const engine::AudioClipPtr& clip, float volume);
    static void playButton(const engine::Ref<engine::AudioSource>& source);
};

}  // namespace patrol
