// Every sound the built scenes can make has a file: the clip of every audio source in every
// scene (the menus, the garage, each mode's first level, the free city and the endless
// missions), and every name the prefabs ask the clip table for while they build. A few seconds
// are then played through a loopback output, which says so when it meets a clip with no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "support/game/shipped_game.hpp"
#include "support/log_capture.hpp"

namespace {

struct Built {
    const char* name;
    int mode;
    int level;
    int scene;  // the scene loaded after the first scene and the level
};

void PrintTo(const Built& b, std::ostream* os) {
    *os << b.name;
}

// The clips of the audio sources of every object, active or not, with no file behind them.
std::vector<std::string> clipsWithoutAFile(engine::World& world) {
    const auto& library = world.service<engine::ClipLibrary>();
    std::vector<std::string> missing;
    const auto check = [&](const engine::GameObject& o, const engine::AudioClipPtr& clip) {
        if (!clip) return;
        const std::string file = clip->file().empty() ? library.fileOf(clip->name()) : clip->file();
        if (file.empty() || !std::filesystem::is_regular_file(file))
            missing.push_back(o.path() + ": '" + clip->name() + "'");
    };
    world.forEachObject([&](engine::GameObject& o) {
        for (const engine::AudioSource* s : o.getComponents<engine::AudioSource>()) {
            check(o, s->clip());
            for (const auto& shot : s->oneShots()) check(o, shot.clip);
        }
    });
    return missing;
}

std::vector<std::string> silentLines(const testing_support::LogCapture& log) {
    std::vector<std::string> said;
    for (const auto& line : log.lines()) {
        if (line.text.find("plays silent") != std::string::npos ||
            line.text.find("not in the clip table") != std::string::npos)
            said.push_back(line.text);
    }
    return said;
}

class SceneClips : public ::testing::TestWithParam<Built> {};

TEST_P(SceneClips, EveryClipTheSceneNamesHasAFile) {
    const Built& b = GetParam();
    testing_support::LogCapture log;
    game_fixture::ShippedGame game(b.mode, b.level);
    std::string why;
    auto device = engine::AudioDevice::openLoopback(22050, why);
    ASSERT_TRUE(device) << why;
    game.world.service<engine::AudioSystem>().setOutput(std::move(device));
    if (b.scene != 2) game.world.loadSceneNow(b.scene);
    EXPECT_EQ(clipsWithoutAFile(game.world), std::vector<std::string>{});
    game.world.runFor(3.0f);
    EXPECT_EQ(clipsWithoutAFile(game.world), std::vector<std::string>{}) << "after 3 s of play";
    EXPECT_EQ(silentLines(log), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(BuiltScenes, SceneClips,
                         ::testing::Values(Built{"FirstScene", 1, 1, 0}, Built{"Menus", 1, 1, 1},
                                           Built{"Garage", 1, 1, 3}, Built{"Bike", 1, 1, 2},
                                           Built{"Boat", 2, 1, 2}, Built{"Dog", 3, 1, 2},
                                           Built{"FreeCity", 4, 1, 2}, Built{"Endless", 4, 2, 2},
                                           Built{"Jeep", 5, 1, 2}, Built{"Heli", 6, 1, 2}),
                         [](const ::testing::TestParamInfo<Built>& p) { return std::string(p.param.name); });

}  // namespace
