#pragma once
#include "platform/core/component.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

/// Shows the coin balance of the record in memory, every frame.
class CoinsBar final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinText;
    void onUpdate() override;
};

}  // namespace patrol
