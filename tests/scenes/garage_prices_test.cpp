// The three shop screens of the garage show a locked item's price in one place: on its Buy
// button, beside the coin, where the vehicle screen has it.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using game_fixture::ShippedGame;

TEST(GaragePrices, EveryShopScreenShowsThePriceOnItsBuyButton) {
    struct Case {
        const char* screen;
        int selects;  // Select presses from the vehicle screen to reach it
    };
    const Case cases[] = {{"VehicleSelection", 0}, {"CharacterSelection", 1}, {"GunSelection", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        engine::Log::setConsole(false);
        ShippedGame game(patrol::kBikeMode, 2);
        game.world.loadSceneNow(3);
        game.world.runFrames(2);
        engine::Log::setConsole(true);
        const char* order[] = {"VehicleSelection", "CharacterSelection"};
        for (int k = 0; k < c.selects; ++k) {
            game.at(std::string("GarageCanvas/") + order[k] + "/Controls/Select")
                .getComponent<engine::Button>()
                ->onClick.invoke();
            game.world.runFrames(2);
        }
        const std::string screen = std::string("GarageCanvas/") + c.screen;
        game.at(screen + "/Right").getComponent<engine::Button>()->onClick.invoke();  // item 2: locked
        game.world.runFrames(1);
        engine::GameObject& buy = game.at(screen + "/Controls/Buy");
        ASSERT_TRUE(buy.activeInHierarchy()) << "a locked item offers Buy";
        const std::string price = game.at(screen + "/Controls/Buy/Label").getComponent<engine::Text>()->text;
        EXPECT_GT(std::stoi(price), 0) << "the Buy button reads the price: " << price;
        bool coin = false;
        for (engine::Transform* t : buy.transform().children())
            coin = coin || t->gameObject().name() == "Coin";
        EXPECT_TRUE(coin) << "beside the coin";
    }
}

}  // namespace
