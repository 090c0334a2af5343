#pragma once
// The vehicle control sets: while a set is shown, the named axes drive the car the player sits
// in (the car their rig is parented under), whether it is the mode's own vehicle or a city car.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class VehicleDriveInput final : public engine::Behaviour {
public:
    /// The on-foot rig that is parented under whichever car the player drives.
    engine::Ref<engine::GameObject> playerRig;

    void onUpdate() override;
    void onDisable() override;

private:
    engine::Ref<engine::GameObject> driven_;
};

}  // namespace patrol
