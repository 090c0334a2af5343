#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

/// Shows, on its vehicle, the rider model of the character chosen in the menus. The other
/// models stay as the scene left them (inactive).
class SetBiker final : public engine::Behaviour {
public:
    /// One rider model per character, in character order.
    std::vector<engine::Ref<engine::GameObject>> Biker;

    void onStart() override;
};

}  // namespace patrol
