#pragma once
// The keyboard on a panel of pages: Space or Return presses the first of its buttons that shows
// (the next page, else the one that closes the panel). It reads the keys even while the panel
// fades in, so a press made then is not lost. Return leaves a focused button to the event
// system, which presses that one itself.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"

namespace patrol {

class PageKeys final : public engine::Behaviour {
public:
    /// In the order they are tried.
    std::vector<engine::Ref<engine::Button>> buttons;

    void onUpdate() override;
};

}  // namespace patrol
