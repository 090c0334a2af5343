#pragma once
// The escorted bus's minder. While the bus drives its escort step, the escorting player must
// keep within `leash` of it: a player who falls further behind for `leashTime` seconds in a row
// leaves the bus to its attackers, so the bus stops and the level is lost. Coming back within
// range starts the count again. A player who does nothing is left behind as the bus drives off,
// so an escort is never won without playing.
#include "platform/core/component.hpp"

namespace patrol {

class EscortWatch final : public engine::Behaviour {
public:
    /// How far from the bus the escort may be, in world units.
    float leash = 45.0f;
    /// How long the escort may stay further than `leash`, in seconds of game time.
    float leashTime = 8.0f;
    /// The mission step (0-based) the bus is escorted in; nothing is watched in other steps.
    int step = 0;

    /// Seconds the escort has been out of range without a break.
    float behindFor() const { return behind; }
    bool isLost() const { return lost; }
    /// The escort is over and lost: the bus stops and the level fails.
    void LoseEscort();

    void onUpdate() override;

private:
    bool watching() const;
    float behind = 0.0f;
    bool lost = false;
};

}  // namespace patrol
