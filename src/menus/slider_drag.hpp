#pragma once
#include "platform/core/component.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace patrol {

/// Lets a press or drag along a slider's bar set its value (mouse and touch).
class SliderDrag final : public engine::Behaviour, public engine::PointerHandler {
public:
    void onPointerDown(const engine::PointerEvent& e) override { follow(e); }
    void onDrag(const engine::PointerEvent& e) override { follow(e); }

private:
    void follow(const engine::PointerEvent& e);
};

}  // namespace patrol
