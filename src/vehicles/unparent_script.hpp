#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// Detaches its object from its parent when created, keeping where it stands in the world (a
/// part that must not move with what it was built on).
class UnparentScript final : public engine::Behaviour {
public:
    void onCreate() override;
};

}  // namespace patrol
