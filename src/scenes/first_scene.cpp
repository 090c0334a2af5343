#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "presentation/sound_manager.hpp"
#include "scenes/gameplay_scene.hpp"
#include "session/data_handler.hpp"

namespace patrol {

void buildFirstScene(engine::Scene& s) {
    s.createObject("DataHandler").addComponent<DataHandler>();

    auto& sound = s.createObject("SoundManager");
    auto& music = sound.addComponent<engine::AudioSource>();
    music.loop = true;
    music.playOnAwake = false;
    auto& click = s.createObject("Click", &sound).addComponent<engine::AudioSource>();
    click.playOnAwake = false;
    click.setClip(engine::makeClip("button_click", 0.25f));
    auto& next = s.createObject("Next", &sound).addComponent<engine::AudioSource>();
    next.playOnAwake = false;
    next.setClip(engine::makeClip("button_next", 0.6f));
    auto& manager = sound.addComponent<SoundManager>();
    manager.MM = engine::makeClip("menu_music", 96.0f);
    manager.GP = engine::makeClip("gameplay_music", 142.0f);
    manager.MyaudioSource = &music;
    manager.clickSound = &click;
    manager.NextClickedSound = &next;
}

}  // namespace patrol
