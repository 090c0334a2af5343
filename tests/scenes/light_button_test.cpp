// The HUD's light button shows only where a press does something: in the modes whose vehicle
// lights it switches, and in the endless area, where it blows the siren.
#include <gtest/gtest.h>

#include <string>

#include "missions/level_manager.hpp"
#include "platform/ui/button.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"
#include "vehicles/police_lights.hpp"

namespace {

TEST(LightButton, ShowsOnlyWhereAPressSwitchesTheLightsOrBlowsTheSiren) {
    struct Case {
        int mode;
        int level;
        bool shown;
        bool switchesLights;
    };
    const Case cases[] = {
        {patrol::kBikeMode, 1, false, false}, {patrol::kBoatMode, 1, true, true},
        {patrol::kDogMode, 1, false, false},  {patrol::kFreeMode, 1, false, false},
        {patrol::kFreeMode, 2, true, false},  {patrol::kJeepMode, 1, true, true},
        {patrol::kHeliMode, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        game_fixture::ShippedGame game(c.mode, c.level);
        game.world.runFor(1.0f);
        engine::GameObject& button = game.at("HUD/Game_Elements/PoliceLight");
        EXPECT_EQ(button.activeInHierarchy(), c.shown);
        if (!c.switchesLights) continue;
        patrol::LevelManager* lm = patrol::LevelManager::Instance();
        ASSERT_NE(lm, nullptr);
        engine::GameObject* vehicle = lm->CurrentBike.get();
        ASSERT_NE(vehicle, nullptr);
        auto* lights = vehicle->getComponentInChildren<patrol::PoliceLights>(true);
        ASSERT_NE(lights, nullptr);
        lm->HideInGameInstruction();  // the pages read, the HUD takes presses
        game.world.runFor(0.5f);
        const bool before = lights->activeLight;
        ASSERT_TRUE(button.getComponent<engine::Button>()->click());
        EXPECT_NE(lights->activeLight, before) << "the press switches the vehicle's lights";
    }
}

}  // namespace
