#pragma once
// A tap or click on something shut (a locked level): it is not a button, so the keys and the
// pad's focus pass it by, but a press on it runs `onPress`, which says why it is shut.
#include <functional>

#include "platform/core/component.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace patrol {

class LockedPress final : public engine::Behaviour, public engine::PointerHandler {
public:
    std::function<void()> onPress;

    void onPointerUp(const engine::PointerEvent& event) override;
};

}  // namespace patrol
