/*
 * Seeds the session, then builds the objects, hands them to the level controller and fills the
 * mission script, all within a single batch. The test's configure callback comes last in that
 * batch, and one frame runs once it has closed, so the constructor returns a scene that has
 * already been through its first frame.
 */
#include "support/game/checkpoint_rig.hpp"

namespace game_fixture {

CheckpointRig::CheckpointRig(CheckpointRigOptions opt) {
    // seedSession writes the vehicle as well, so the current one is passed back in to leave it
    // unchanged.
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
        // Only step 0 starts active; the later ones stay hidden until something switches them on.
        mission.setActive(s == 0);
        steps.push_back(&mission);
        script->missionsDetail.push_back({&mission, {{"Page", "Step " + std::to_string(s)}}});
    }
    // By now the steps and the controller's fields are filled in, so the callback can use or
    // replace them.
    if (opt.configure) opt.configure(*this);
    world.endBatch();
    world.runFrames(1);
}

}  // namespace game_fixture
