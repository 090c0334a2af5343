#pragma once
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class Button final : public Selectable {
public:
    UiEvent<> onClick;
    /// Pressed by the back key (Escape) when it is the topmost cancel button within reach.
    bool cancelButton = false;
    /// What a tap does: the click action, when the button can be pressed. True if it fired.
    bool click();
};

}  // namespace engine
