// Dog mode's first level as a player plays it: off the dog, the officer stands at its side and
// the dog stays there, in sight; it takes no orders while he walks, and he can mount it again.
#include <gtest/gtest.h>

#include "missions/level_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/button.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

TEST(DogOffDuty, WaitsInSightWhileTheOfficerWalksAndCarriesHimAgain) {
    engine::Log::setConsole(false);
    game_fixture::ShippedGame game(patrol::kDogMode, 1);
    auto& input = game.world.service<engine::ScriptedInput>();
    game.world.runFor(6.0f);
    patrol::LevelManager* lm = patrol::LevelManager::Instance();
    ASSERT_NE(lm, nullptr);
    engine::GameObject* dog = lm->CurrentBike.get();
    ASSERT_NE(dog, nullptr);
    ASSERT_TRUE(dog->activeInHierarchy());
    ASSERT_TRUE(game.at("HUD/Controls/ExitVehicle").getComponent<engine::Button>()->click());
    game.world.runFor(2.5f);
    engine::GameObject* officer = lm->PlayerMain.get();
    ASSERT_NE(officer, nullptr);
    ASSERT_TRUE(officer->activeInHierarchy()) << "on foot";
    EXPECT_TRUE(dog->activeInHierarchy()) << "the dog is still there";
    const engine::Vector3 dogAt = dog->transform().position();
    const engine::Vector3 officerAt = officer->transform().position();
    const float apart = engine::Vector3::distance({dogAt.x, 0, dogAt.z}, {officerAt.x, 0, officerAt.z});
    EXPECT_GT(apart, 0.8f) << "beside the dog, not inside it";
    EXPECT_LT(apart, 2.0f);
    // The officer walks off; the dog stays put.
    input.setAxis("Vertical", 1.0f);
    game.world.runFor(2.0f);
    input.setAxis("Vertical", 0.0f);
    EXPECT_GT(engine::Vector3::distance(officer->transform().position(), officerAt), 3.0f);
    EXPECT_LT(engine::Vector3::distance(dog->transform().position(), dogAt), 0.3f);
    EXPECT_TRUE(dog->activeInHierarchy());
    // And Ride puts him back on it, which runs again.
    ASSERT_TRUE(game.at("HUD/Controls/EnterVehicle").getComponent<engine::Button>()->click());
    game.world.runFor(1.0f);
    const engine::Vector3 mounted = dog->transform().position();
    input.setAxis("Vertical", 1.0f);
    game.world.runFor(1.5f);
    EXPECT_GT(engine::Vector3::distance(dog->transform().position(), mounted), 3.0f);
    engine::Log::setConsole(true);
}

}  // namespace
