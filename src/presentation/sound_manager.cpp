/*
 * Plays the music and the button sounds through audio sources that the scene assigns. The three
 * track methods all go through switchMusic with their own clip and volume, and the two button
 * methods through playButton. An unassigned or destroyed source makes a call do nothing.
 */
#include "presentation/sound_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/singleton.hpp"

namespace patrol {

SoundManager* SoundManager::Instance() {
    return engine::PersistentSingleton<SoundManager>::get();
}

void SoundManager::onCreate() {
    engine::Log::info("Awake called !" + gameObject().name());
    engine::PersistentSingleton<SoundManager>::claim(*this);
    MMBgSound();
}

void SoundManager::switchMusic(const engine::AudioClipPtr& clip, float volume) {
    engine::AudioSource* player = MyaudioSource.get();
    if (player == nullptr) return;
    // A level result switches every source off; a music switch brings the player back.
    player->setEnabled(true);
    // Set before the early return, so a screen sharing the track still gets its own level: going
    // from the menu to the selection, MM plays on without a restart and drops from 0.6 to 0.5.
    player->setVolume(volume);
    if (player->isPlaying() && player->clip() == clip) return;  // the track runs on
    player->setClip(clip);
    player->play();
}

void SoundManager::MMBgSound() {
    switchMusic(MM, kMenuVolume);
}
void SoundManager::GPBgSound() {
    switchMusic(GP, kGameplayVolume);
}
void SoundManager::SSBgSound() {
    switchMusic(MM, kSelectionVolume);
}

// Only the volume goes to zero and the track keeps running, so PlayBg resumes it further on, at
// kPlayVolume until the next track call sets another level.
void SoundManager::MuteBg() {
    if (engine::AudioSource* player = MyaudioSource.get()) player->setVolume(0.0f);
}

void SoundManager::PlayBg() {
    if (engine::AudioSource* player = MyaudioSource.get()) player->setVolume(kPlayVolume);
}

void SoundManager::playButton(const engine::Ref<engine::AudioSource>& source) {
    engine::AudioSource* s = source.get();
    if (s == nullptr) return;
    // Enabled before playing for the same reason as in switchMusic.
    s->setEnabled(true);
    if (!s->isPlaying()) s->play();  // a second tap while it sounds stays silent
}

void SoundManager::PlayClickSound() {
    playButton(clickSound);
}
void SoundManager::PlayNextSound() {
    playButton(NextClickedSound);
}

}  // namespace patrol
