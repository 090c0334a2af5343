/*
 * Turns one key press into at most one button click per frame.
 */
#include "missions/page_keys.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/event_system.hpp"

namespace patrol {

void PageKeys::onUpdate() {
    const engine::Input& input = world().service<engine::Input>();
    const auto* events = world().findService<engine::EventSystem>();
    const bool returnFree = events == nullptr || events->selected() == nullptr;
    if (!input.getKeyDown(engine::Key::Space) && !(returnFree && input.getKeyDown(engine::Key::Return)))
        return;
    for (const engine::Ref<engine::Button>& ref : buttons) {
        engine::Button* b = ref.get();
        if (b != nullptr && b->gameObject().activeInHierarchy()) {
            b->click();
            // Stop after one click: it may bring up the next page's button, which the same press
            // would then click if the loop went on.
            return;
        }
    }
}

}  // namespace patrol
