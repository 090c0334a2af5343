/*
 * Boots the registered game into one level for a test, with seed, storage, settings and session
 * all in place before the first of the two scene loads.
 */
#include "support/game/shipped_game.hpp"

namespace game_fixture {

ShippedGame::ShippedGame(int mode, int level, const std::string& contentDir, unsigned long long seed) {
    engine::Random::seed(seed);
    world.service<engine::DataDirectory>().setPath(dir.path());
    auto& app = world.service<engine::Application>();
    app.setContentDirectory(contentDir);
    EXPECT_EQ(app.loadSettings(), "");
    EXPECT_EQ(patrol::registerGameScenes(world, contentDir), "");
    patrol::GameManager& gm = patrol::GameManager::Instance();
    gm.currentMode = mode;
    gm.CurrentLevel = level;
    gm.SessionStatus = 1;
    world.loadSceneNow(0);
    world.loadSceneNow(2);
}

engine::GameObject& ShippedGame::at(const std::string& path) {
    engine::GameObject* o = world.find(path, true);
    EXPECT_NE(o, nullptr) << path;
    // EXPECT_NE only records the failure; the throw ends the test before a null pointer is
    // dereferenced.
    if (o == nullptr) throw std::runtime_error("no object at " + path);
    return *o;
}

}  // namespace game_fixture
