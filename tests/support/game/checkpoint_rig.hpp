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

    explicit CheckpointRig(CheckpointRigOptions opt = {}) {
        seedSession(opt.mode, opt.level, patrol::GameManager::Instance().CurrentBike);

        world.beginBatch();
        lm = &levelController();
        playerRig = &addPlayerRig(*lm, player);
        player->setTag("Player");
        player->transform().setPosition({0, 0, -200});  // far from everything until a test moves it
        bike = &world.createObject("Vehicle");
        bike->setTag("Bike");
        bike->transform().setPosition({0, 0, -100});
        exitBtn = &countedButton("ExitButton", exitPresses, nullptr, true, &exitPressedAt);
        banner = &world.createObject("Busted");
        banner->setActive(false);
        heliCutScene = &world.createObject("HeliCutScene");
        lm->CurrentBike = bike;
        lm->convertToFPSbtn = exitBtn;
        lm->bustured = banner;
        lm->heleCutScene = heliCutScene;

        content = &world.createObject("Level");
        script = &content->addComponent<patrol::LevelsScript>();
        script->CutsceneTime = 1000.0f;  // the intro never closes during a test
        for (int s = 0; s < opt.steps; ++s) {
            engine::GameObject& mission = world.createObject("Step" + std::to_string(s), content);
            mission.setActive(s == 0);
            steps.push_back(&mission);
            script->missionsDetail.push_back({&mission, {{"Page", "Step " + std::to_string(s)}}});
        }
        if (opt.configure) opt.configure(*this);
        world.endBatch();
        world.runFrames(1);
    }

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
