#pragma once
// Keeps the pointer captured (locked and hidden) while the player plays on foot, so the mouse
// turns the view, and frees it whenever the player needs it: the look was paused with Escape,
// the game is paused, a panel (instructions, results, exit) is up, or the player left on foot
// (this component's object went inactive).
#include "platform/core/component.hpp"

namespace patrol {

class CursorLock final : public engine::Behaviour {
public:
    /// Whether the pointer should be captured this frame.
    bool wantsLock() const;

    void onUpdate() override;
    void onDisable() override;

private:
    float lastTimeScale_ = 1.0f;
};

}  // namespace patrol
