#pragma once
#include "platform/packages/drone/drone_propeller_animator.hpp"

namespace patrol {

/// The drone's propellers with the game's spin rates.
class DronePropelers final : public engine::drone::DronePropellerAnimator {
public:
    void onCreate() override;
    void onUpdate() override;
};

}  // namespace patrol
