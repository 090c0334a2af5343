#pragma once
// The controls that belong to playing on foot, switched on and off with the player's object (it
// is inactive while the player sits in a vehicle, whose controls are the pads):
// - the pointer is captured (locked and hidden) so the mouse turns the view, and freed whenever
//   the player needs it: the look was paused with Escape, the game is paused, a panel
//   (instructions, results, exit) is up, or the player left on foot;
// - on a touch screen, a drag on the right half looks and one on the left half is the move stick.
#include "platform/core/component.hpp"

namespace patrol {

class OnFootControls final : public engine::Behaviour {
public:
    /// Whether the pointer should be captured this frame.
    bool wantsLock() const;

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    float lastTimeScale_ = 1.0f;
};

}  // namespace patrol
