#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// Keeps an arrow facing the way the camera looks.
class ArrowLookScript final : public engine::Behaviour {
public:
    void onUpdate() override;
};

}  // namespace patrol
