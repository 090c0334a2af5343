#include "presentation/sound_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace patrol {

namespace {
// The kept instance belongs to its world, like every other singleton of the game: a second
// world (a test, a replay) neither sees nor removes the first one's manager.
struct KeptSoundManager {
    engine::Ref<SoundManager> instance;
};
engine::Ref<SoundManager>& kept(engine::World& world) {
    return world.service<KeptSoundManager>().instance;
}
}  // namespace

SoundManager* SoundManager::Instance() {
    engine::World* world = engine::World::currentOrNull();
    if (world == nullptr) return nullptr;
    engine::Ref<SoundManager>& instance = kept(*world);
    if (SoundManager* s = instance.get()) return s;
    SoundManager* found = world->findObjectOfType<SoundManager>();
    if (found != nullptr) {
        instance = found;
        world->dontDestroyOnLoad(found->gameObject());
    }
    return found;
}

void SoundManager::onCreate() {
    engine::Log::info("Awake called !" + gameObject().name());
    engine::Ref<SoundManager>& instance = kept(world());
    SoundManager* current = instance.get();
    if (current == nullptr) {
        instance = this;
        world().dontDestroyOnLoad(gameObject());
    } else if (current != this) {
        world().destroy(gameObject());
    }
    MMBgSound();
}

void SoundManager::switchMusic(const engine::AudioClipPtr& clip, float volume) {
    engine::AudioSource* player = MyaudioSource.get();
    if (player == nullptr) return;
    // A level result switches every source off; a music switch brings the player back.
    player->setEnabled(true);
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

void SoundManager::MuteBg() {
    if (engine::AudioSource* player = MyaudioSource.get()) player->setVolume(0.0f);
}

void SoundManager::PlayBg() {
    if (engine::AudioSource* player = MyaudioSource.get()) player->setVolume(kPlayVolume);
}

void SoundManager::playButton(const engine::Ref<engine::AudioSource>& source) {
    engine::AudioSource* s = source.get();
    if (s == nullptr) return;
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
