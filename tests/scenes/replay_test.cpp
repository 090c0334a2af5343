// The same level played twice with the same seed and input ends in the same world: a check that
// nothing in a level run depends on the wall clock, on addresses or on unordered containers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "main/world_hash.hpp"
#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/storage/data_directory.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_manager.hpp"
#include "support/scratch_dir.hpp"

namespace {

std::uint64_t playAndHash(const std::string& dir, float steer) {
    engine::World world;
    engine::Random::seed(7);
    world.service<engine::DataDirectory>().setPath(dir);
    auto& app = world.service<engine::Application>();
    app.setContentDirectory(PC_SOURCE_DIR "/content");
    EXPECT_EQ(app.loadSettings(), "");
    EXPECT_EQ(patrol::registerGameScenes(world, PC_SOURCE_DIR "/content"), "");
    auto& gm = patrol::GameManager::Instance();
    gm.currentMode = 1;
    gm.CurrentLevel = 5;  // the race: the rival car and the traffic drive, the bike rides
    gm.SessionStatus = 1;
    world.loadSceneNow(0);
    world.loadSceneNow(2);
    auto& input = world.service<engine::ScriptedInput>();
    world.runFor(5.5f);
    input.setAxis("Vertical", 1.0f);
    input.setAxis("Horizontal", steer);
    world.runFor(4.0f);
    return patrol::worldStateHash(world);
}

TEST(Replay, TheSameLevelWithTheSameInputEndsInTheSameWorld) {
    engine::Log::setConsole(false);
    testing_support::ScratchDir first, second, third;
    const std::uint64_t a = playAndHash(first.path(), 0.2f);
    const std::uint64_t b = playAndHash(second.path(), 0.2f);
    const std::uint64_t other = playAndHash(third.path(), -0.2f);
    engine::Log::setConsole(true);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other) << "the hash does not see the ride";
}

}  // namespace
