#pragma once
// Back from the garage scene lands on the mode list, where the player chose the level, not on
// the main menu: the garage's Back asks for it, and the next menu scene opens the selection
// panel as soon as its panels are up (after the introduction, on a first run).
#include "platform/core/component.hpp"

namespace engine {
class World;
}

namespace patrol {

class ReturnToLevels final : public engine::Behaviour {
public:
    /// Asks the next load of the menu scene to open the mode and level selection.
    static void request(engine::World& world);
    /// True while a request waits.
    static bool requested(engine::World& world);

    void onUpdate() override;
};

}  // namespace patrol
