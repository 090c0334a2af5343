#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// The weapon inventory of the on-foot player: which gun is drawn, reserve ammunition, lending.
/// (The fields the character reads; the inventory itself is being built.)
class weaponselector final : public engine::Behaviour {
public:
    /// Set while the guns must stay put away (on a ladder).
    bool hideweapons = false;
};

}  // namespace patrol
