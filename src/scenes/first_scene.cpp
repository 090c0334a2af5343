#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/volume_settings.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/sound_prefabs.hpp"
#include "session/data_handler.hpp"

namespace patrol {

void buildFirstScene(engine::Scene& s) {
    s.createObject("DataHandler").addComponent<DataHandler>();

    auto& sound = s.createObject("SoundManager");
    auto& music = sound.addComponent<engine::AudioSource>();
    music.loop = true;
    music.playOnAwake = false;
    music.bus = engine::AudioBus::Music;
    auto& clickHolder = s.createObject("Click", &sound);
    // Interface sounds answer presses on the pause panel too.
    auto& click = prefab::flatSource(clickHolder, "button_click");
    click.ignoreListenerPause = true;
    auto& nextHolder = s.createObject("Next", &sound);
    auto& next = prefab::flatSource(nextHolder, "button_next");
    next.ignoreListenerPause = true;
    auto& manager = sound.addComponent<SoundManager>();
    manager.MM = engine::loadClip("menu_music");
    manager.GP = engine::loadClip("gameplay_music");
    sound.addComponent<VolumeSettings>();
    manager.MyaudioSource = &music;
    manager.clickSound = &click;
    manager.NextClickedSound = &next;
}

}  // namespace patrol
