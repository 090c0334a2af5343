// The gameplay HUD's coin counter and the result panels' lines, on the shipped gameplay scene.
#include <gtest/gtest.h>

#include "missions/level_manager.hpp"
#include "platform/app/application.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/ui/text.hpp"
#include "scenes/game_scenes.hpp"
#include "session/data_handler.hpp"
#include "session/game_manager.hpp"
#include "support/scratch_dir.hpp"

namespace {

struct Gameplay {
    testing_support::ScratchDir dir;
    engine::World world;
    Gameplay() {
        world.service<engine::DataDirectory>().setPath(dir.path());
        auto& app = world.service<engine::Application>();
        app.setContentDirectory(PC_SOURCE_DIR "/content");
        EXPECT_EQ(app.loadSettings(), "");
        EXPECT_EQ(patrol::registerGameScenes(world, PC_SOURCE_DIR "/content"), "");
        auto& gm = patrol::GameManager::Instance();
        gm.currentMode = 1;
        gm.CurrentLevel = 1;
        gm.SessionStatus = 1;
        world.loadSceneNow(0);
        world.loadSceneNow(2);
    }
    engine::Text* text(const char* path) {
        engine::GameObject* o = world.find(path, true);
        return o != nullptr ? o->getComponent<engine::Text>() : nullptr;
    }
};

TEST(HudCoins, TheCounterFollowsTheCoinsOfTheRecordEveryFrame) {
    Gameplay g;
    engine::Text* coins = g.text("HUD/Game_Elements/Coins/Amount");
    ASSERT_NE(coins, nullptr);
    patrol::DataHandler* holder = patrol::DataHandler::Instance();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->Data.has_value());
    holder->Data->coins = 1750;  // a reward paid into the record, as the level's end or an advert does
    g.world.runFrames(1);
    EXPECT_EQ(coins->text, "1750");
    holder->Data->coins += 500;
    g.world.runFrames(1);
    EXPECT_EQ(coins->text, "2250");
}

TEST(HudCoins, TheResultLinesAreBoundToTheLevelControllerAndStartHidden) {
    Gameplay g;
    patrol::LevelManager* lm = patrol::LevelManager::Instance();
    ASSERT_NE(lm, nullptr);
    ASSERT_EQ(lm->coinsWonLine.get(), g.text("Panels/LevelComplete/CoinsWon"));
    ASSERT_EQ(lm->lossReasonLine.get(), g.text("Panels/LevelFailed/Reason"));
    ASSERT_NE(lm->coinsWonLine.get(), nullptr);
    ASSERT_NE(lm->lossReasonLine.get(), nullptr);
    EXPECT_FALSE(lm->coinsWonLine->gameObject().activeSelf());
    EXPECT_FALSE(lm->lossReasonLine->gameObject().activeSelf());
}

}  // namespace
