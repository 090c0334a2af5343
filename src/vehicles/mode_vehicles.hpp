#pragma once
// The vehicles of jeep and heli mode. The level controller picks the pools of bike, boat and dog
// mode itself and hands their camera and controls to the mode switcher; for jeep and heli mode it
// keeps the pool it finds in `CurrentVehicals` and calls nothing. This component is that scene
// data: created just before the level controller, it lays the mode's pool in `CurrentVehicals`
// and gives the switcher the mode's camera rig and control set; on the first frame, once the
// controller has kept the chosen vehicle, it hands that vehicle to the switcher (the player is
// put into it 0.4 s after the scene starts).
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class LevelManager;
class ChangePlayerMode;

class ModeVehicles final : public engine::Behaviour {
public:
    /// What one mode rides: its pool, the camera rig that follows it and its on-screen controls.
    struct Pool {
        std::vector<engine::Ref<engine::GameObject>> vehicles;
        engine::Ref<engine::GameObject> camera;
        engine::Ref<engine::GameObject> controls;
    };

    Pool jeeps;
    Pool helis;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<ChangePlayerMode> switcher;

    /// The pool of `mode`, or null for a mode whose pool the level controller picks itself.
    const Pool* poolOf(int mode) const;

    void onCreate() override;
    void onStart() override;
};

}  // namespace patrol
