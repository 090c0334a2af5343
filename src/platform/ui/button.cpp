/*
 * Invokes `onClick` only while the button is interactable, and returns whether it did.
 */
#include "platform/ui/button.hpp"

namespace engine {

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

}  // namespace engine
