// The kerb a rider feels: where the city's ground is road and where it is pavement, and the
// shipped bike ridden off the road onto the pavement, jolted up and heard at the kerb.
#include "vehicles/kerb_bump.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "missions/level_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

TEST(KerbBump, TellsTheRoadFromThePavementAndTheBlocks) {
    patrol::KerbBump kerb;  // the city's 60 m grid, 14 m of road in a 20 m street
    struct Case {
        float x, z;
        int ground;
    };
    const Case cases[] = {
        {0.0f, 30.0f, 0},  {6.9f, 30.0f, 0},     {7.1f, 30.0f, 1},  {-9.9f, 30.0f, 1},  {10.1f, 30.0f, 2},
        {30.0f, 30.0f, 2}, {30.0f, 52.0f, 1},    {30.0f, 61.0f, 0}, {8.5f, 8.5f, 1},    {8.5f, 11.0f, 1},
        {60.0f, 0.0f, 0},  {-120.0f, 125.0f, 0}, {301.0f, 0.0f, 2}, {0.0f, -301.0f, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(kerb.groundAt(c.x, c.z), c.ground) << c.x << ", " << c.z;
}

TEST(KerbBump, TheBikeRiddenOntoThePavementIsJoltedAtTheKerb) {
    engine::Log::setConsole(false);
    game_fixture::ShippedGame game(patrol::kBikeMode, 1);
    auto& input = game.world.service<engine::ScriptedInput>();
    game.world.runFor(6.0f);
    engine::GameObject* bike = patrol::LevelManager::Instance()->CurrentBike.get();
    ASSERT_NE(bike, nullptr);
    auto* kerb = bike->getComponent<patrol::KerbBump>();
    ASSERT_NE(kerb, nullptr);
    auto* body = bike->getComponent<engine::Rigidbody>();
    // Up the street's middle, then right across the lane towards the pavement.
    input.setAxis("Vertical", 0.7f);
    game.world.runFor(2.0f);
    EXPECT_EQ(kerb->bumps(), 0) << "on the road";
    const float startX = bike->transform().position().x;
    ASSERT_LT(std::abs(startX), 5.0f);
    input.setAxis("Horizontal", 1.0f);
    float upward = 0.0f;
    for (int f = 0; f < 600 && kerb->bumps() == 0; ++f) game.world.runFrames(1);
    ASSERT_GE(kerb->bumps(), 1) << "the bike reached x " << bike->transform().position().x;
    for (int f = 0; f < 10; ++f) {
        upward = std::max(upward, body->velocity().y);
        game.world.runFrames(1);
    }
    EXPECT_GT(upward, 0.2f) << "jolted up at the kerb";
    EXPECT_GT(std::abs(bike->transform().position().x), 6.0f) << "at the road's edge";
    engine::Log::setConsole(true);
}

}  // namespace
