#pragma once
// The smallest gameplay scene the checkpoints and chase triggers run in: a level controller
// with the player, the vehicle, the exit-vehicle button, the arrest banner and the heli hand-off
// object, and a level content root with its mission script. One mission step holds whatever a
// test puts under `step(0)`; a second step follows, so finishing the first does not end the
// level. Everything is built in one batch, so the fields are set before anything wakes.
#include <functional>
#include <string>
#include <vector>

#include "missions/levels_script.hpp"
#include "support/game/game_fixture.hpp"

namespace game_fixture {

struct CheckpointRigOptions {
    int mode = 1;
    int level = 1;
    int steps = 2;
    /// Runs inside the batch, after the scene is built and before anything wakes.
    std::function<void(struct CheckpointRig&)> configure;
};

struct CheckpointRig : GameWorld {
    patrol::LevelManager* lm = nullptr;
    patrol::LevelsScript* script = nullptr;
    engine::GameObject* playerRig = nullptr;  // hidden while riding
    engine::GameObject* player = nullptr;     // PlayerMain, inside the rig
    engine::GameObject* bike = nullptr;       // the player's vehicle, tagged "Bike"
    engine::GameObject* exitBtn = nullptr;
    engine::GameObject* banner = nullptr;
    engine::GameObject* heliCutScene = nullptr;
    engine::GameObject* content = nullptr;
    std::vector<engine::GameObject*> steps;
    int exitPresses = 0;
    double exitPressedAt = -1.0;

    explicit CheckpointRig(CheckpointRigOptions opt = {});

    engine::GameObject& step(int s) { return *steps[static_cast<size_t>(s)]; }

    /// Rides: the rig is hidden and the controller knows the player is not on foot.
    void ride() {
        playerRig->setActive(false);
        lm->IsEqipedMode = false;
    }
    void walk() {
        playerRig->setActive(true);
        lm->IsEqipedMode = true;
    }

    /// Gives `object` a box collider and a body that gravity leaves alone, so it can be moved
    /// into trigger volumes by setting its position.
    static engine::Rigidbody& makeBody(engine::GameObject& object, bool kinematic = false) {
        return addBody(object, kinematic, true);
    }
};

}  // namespace game_fixture
