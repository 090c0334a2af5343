#pragma once
// An on-screen button of the on-foot HUD that stands for a named input button ("Fire1",
// "Aim", "Reload", "ThrowGrenade", "Melee"): held while a finger or the mouse presses it, so a
// gun reads it exactly as it reads the keyboard. A click that comes without a press (a script,
// an accessibility tap) holds it for one frame.
#include <string>

#include "platform/core/component.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace patrol {

class WeaponButton final : public engine::Behaviour,
                           public engine::PointerHandler,
                           public engine::InputSource {
public:
    /// The input button this on-screen button holds.
    std::string button = "Fire1";

    /// A click of the element: held for the next frame.
    void pulse() { pulse_ = true; }
    bool isHeld() const { return pressed_; }

    void onPointerDown(const engine::PointerEvent&) override { pressed_ = true; }
    void onPointerUp(const engine::PointerEvent&) override { pressed_ = false; }
    void sample(engine::InputFrame& frame, float unscaledDeltaTime) override;

    void onEnable() override;
    void onDisable() override;

private:
    bool pressed_ = false;
    bool pulse_ = false;
};

}  // namespace patrol
