#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// A bar that fills from empty to a level drawn once per creation, each time it is shown.
class BarAnimationScript final : public engine::Behaviour {
public:
    float maxLimit = 1.0f;
    void onStart() override;
    void onEnable() override;
    void Tick();

    static constexpr float kPeriod = 0.002f;
    static constexpr float kStep = 0.003f;
};

}  // namespace patrol
