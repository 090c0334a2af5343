#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// A short-lived effect: its object is destroyed 0.8 seconds after its first frame.
class AutoDestroy final : public engine::Behaviour {
public:
    void onStart() override;
};

}  // namespace patrol
