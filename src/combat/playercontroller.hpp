#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// The on-foot player character: movement, stance, health and death.
/// (The fields the guns and the inventory read; the character itself is being built.)
class playercontroller final : public engine::Behaviour {
public:
    /// True on frames on which the character runs (guns read it).
    bool running = false;
    /// True while the character holds on to a ladder.
    bool climbladder = false;
};

}  // namespace patrol
