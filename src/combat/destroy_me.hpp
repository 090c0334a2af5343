#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// A short-lived effect: its object is removed `duration` seconds after it is enabled.
class DestroyMe final : public engine::Behaviour {
public:
    float duration = 0.2f;
    void onEnable() override;
};

}  // namespace patrol
