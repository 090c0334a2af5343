#pragma once
// Presses the button on its own object when the back key (Escape on a desktop) goes down, if
// the button can be reached on screen: the Back of a screen, or the close button of a dialogue,
// which covers the screen's Back while it is open.
#include "platform/core/component.hpp"

namespace patrol {

class BackKeyButton final : public engine::Behaviour {
public:
    void onUpdate() override;
};

}  // namespace patrol
