#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// Gives every wheel of its vehicle (the object and its children) the game's suspension travel.
class setWheelCollider final : public engine::Behaviour {
public:
    static constexpr float kSuspensionTravel = 0.15f;

    void onStart() override;
};

}  // namespace patrol
