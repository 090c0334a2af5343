#include "platform/ui/button.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input_recorder.hpp"

namespace engine {

bool Button::click() {
    if (!isInteractable()) return false;
    // A press by code reaches the game past the input: a recording keeps it as a click.
    if (auto* recorder = world().findService<InputRecorder>()) recorder->clicked(gameObject().path());
    onClick.invoke();
    return true;
}

}  // namespace engine
