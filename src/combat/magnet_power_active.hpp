#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// A timed power-up effect: its object switches itself off 5 seconds after it is switched on.
class MagnetPowerActive final : public engine::Behaviour {
public:
    void onEnable() override;

private:
    void switchOff();
};

}  // namespace patrol
