#pragma once
// Keyboard use of a menu canvas: "Vertical" or "Horizontal" (the arrows, W/S, A/D) moves the
// interface's focus (the event system's, which a game pad moves as well and which "Submit",
// Enter, presses) to the next or previous button. Only the buttons of the screen on top are
// reached: the full-screen panel that holds the last button drawn (an open dialogue, else the
// screen under it). The focused button is shown lighter, however the focus got there. The mouse
// and touch keep working as before beside it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/button.hpp"

namespace patrol {

class MenuKeyboard final : public engine::Behaviour {
public:
    /// The focused button, or null.
    engine::Button* focused() const { return focused_.get(); }
    /// The buttons the keys move between now, in drawing order.
    std::vector<engine::Button*> reachable() const;

    void onUpdate() override;
    void onDisable() override;

private:
    void focus(engine::Button* button);
    engine::Ref<engine::Button> focused_;
    engine::Color focusedColour_;
    int lastStep_ = 0;
};

}  // namespace patrol
