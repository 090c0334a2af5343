// The gameplay HUD's coin counter and the result panels' lines, on the shipped gameplay scene.
#include <gtest/gtest.h>

#include "missions/level_manager.hpp"
#include "platform/ui/text.hpp"
#include "session/data_handler.hpp"
#include "support/game/shipped_game.hpp"

namespace {

// Loads mode 1, level 1 of the shipped game and checks that the coin counter follows the player's
// record and that the result lines are wired to the level controller. text() gives null both for a
// missing object and for one without a Text, so one assertion covers both.
struct Gameplay : game_fixture::ShippedGame {
    Gameplay() : ShippedGame(1, 1) {}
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
    // A second change shows that the counter keeps following the record: 1750 + 500 = 2250.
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
    // Two nulls would pass the comparisons above, so these checks give them their meaning, and
    // they guard the dereferences below.
    ASSERT_NE(lm->coinsWonLine.get(), nullptr);
    ASSERT_NE(lm->lossReasonLine.get(), nullptr);
    EXPECT_FALSE(lm->coinsWonLine->gameObject().activeSelf());
    EXPECT_FALSE(lm->lossReasonLine->gameObject().activeSelf());
}

}  // namespace
