/*
 * Small shortcuts to the sound manager and a button's click event; each does nothing when its
 * target is missing.
 */
#include "menus/menu_actions.hpp"

#include "presentation/sound_manager.hpp"

namespace patrol::menu {

void playClick() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayClickSound();
}

void playNext() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayNextSound();
}

void press(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.get()) b->onClick.invoke();
}

}  // namespace patrol::menu
