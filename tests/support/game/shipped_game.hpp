#pragma once
// The game as it ships, headless: the scenes registered from content/, the session set as the
// menus would for one level, the first scene loaded and then the gameplay scene, with a scratch
// data directory. For tests that play a level's content rather than a hand-built scene.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/application.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_manager.hpp"
#include "support/scratch_dir.hpp"

namespace game_fixture {

struct ShippedGame {
    testing_support::ScratchDir dir;
    engine::World world;

    ShippedGame(int mode, int level, unsigned long long seed = 3)
        : ShippedGame(mode, level, PC_SOURCE_DIR "/content", seed) {}

    /// The same with the content of `contentDir` (a changed copy of the shipped content).
    ShippedGame(int mode, int level, const std::string& contentDir, unsigned long long seed = 3);

    /// The object at `path`, active or not; fails the test when there is none.
    engine::GameObject& at(const std::string& path);
};

}  // namespace game_fixture
