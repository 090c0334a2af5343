#pragma once
// On a mission step's object: the cars of a later step (a rival, a getaway car) wait parked and
// hidden until the player has read their step's pages, then drive off. Without it a race of the
// third step would be run, and lost, while the player is still busy with the first; and a rival
// let loose with the pages would be seconds ahead of a player who reads them.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class StepVehicles final : public engine::Behaviour {
public:
    /// The step's cars: a rival, a getaway car (outside the step's object or, chased, in it).
    std::vector<engine::Ref<engine::GameObject>> vehicles;

    /// Shows the cars and releases their drivers, controllers and bodies (once); the mission
    /// script calls it when the pages of this step close.
    void StartVehicles();

private:
    bool started = false;
};

}  // namespace patrol
