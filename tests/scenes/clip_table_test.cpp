// The game does not start on a broken clip table: the message names the file and the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/clip_library.hpp"
#include "platform/core/world.hpp"
#include "scenes/game_scenes.hpp"
#include "support/scratch_dir.hpp"

namespace {

// registerGameScenes hands back its complaint as a string, and an empty string means success. Each
// of the three tables gets a World of its own, so nothing registered by one attempt reaches the
// next.
TEST(ClipTable, AGameWhoseClipTableIsBrokenIsNotStarted) {
    testing_support::ScratchDir dir;
    namespace fs = std::filesystem;
    fs::copy(PC_SOURCE_DIR "/content/levels", dir.path() + "/levels", fs::copy_options::recursive);
    // With the other content in place, the clip table is the one thing that changes between
    // attempts.
    for (const char* file : {"settings.json", "shop.json", "guns.json"})
        fs::copy_file(std::string(PC_SOURCE_DIR "/content/") + file, dir.path() + "/" + file);
    fs::create_directory(dir.path() + "/audio");
    const std::string table = dir.path() + "/audio/clips.json";
    {
        engine::World world;
        EXPECT_EQ(patrol::registerGameScenes(world, dir.path()), table + ": no such file");
    }
    // The temporary stream closes at the end of this statement, so the table is on disk before it
    // is read.
    std::ofstream(table) << R"({"clips": {"siren": "../../siren.ogg"}})";
    {
        engine::World world;
        EXPECT_EQ(patrol::registerGameScenes(world, dir.path()),
                  table + ".clips.siren: must stay inside the table's folder");
    }
    std::ofstream(table) << R"({"clips": {"siren": "siren.ogg"}})";
    {
        engine::World world;
        EXPECT_EQ(patrol::registerGameScenes(world, dir.path()), "");
        // No siren.ogg was ever written: the path is checked, not the sound.
        EXPECT_EQ(world.service<engine::ClipLibrary>().fileOf("siren"), dir.path() + "/audio/siren.ogg");
    }
}

}  // namespace
