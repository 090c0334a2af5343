/*
 * Answers whether a control may be used and whether it has the focus, both worked out on each call
 * from the hierarchy and the event system.
 */
#include "platform/ui/selectable.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"

namespace engine {

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        const auto* group = t->gameObject().getComponent<CanvasGroup>();
        // One enabled group that forbids input is enough; an inner group cannot lift it.
        if (group != nullptr && group->enabled() && !group->interactable) return false;
    }
    return true;
}

bool Selectable::isFocused() const {
    // Without an event system nothing is focused.
    const auto* events = world().findService<EventSystem>();
    return events != nullptr && events->selected() == &gameObject();
}

}  // namespace engine
