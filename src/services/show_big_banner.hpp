#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// The big banner at the left for as long as the panel carrying this is shown.
class ShowBigBanner final : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace patrol
