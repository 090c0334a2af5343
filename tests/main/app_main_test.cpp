// The executable run headless in-process: it ends with one line saying what ran, and a saved
// consent turns analytics on as the consent screen would.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "main/app_main.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "session/save_load_manager.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace {

int runGame(std::vector<std::string> args) {
    args.insert(args.begin(), "patrolcity");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return patrol::appMain(static_cast<int>(argv.size()), argv.data());
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HeadlessRun, EndsWithOneLineSayingWhatRan) {
    testing_support::ScratchDir dir;
    testing_support::LogCapture log;
    // With no flags the game starts as it does for a player: in the first scene, at the consent
    // question.
    ASSERT_EQ(runGame({"--headless", "--frames", "30", "--data-dir", dir.path()}), 0);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().text,
              "Headless run over: scene 0 (FirstScene), mode 1 level 1, 30 frames, 0.50 s simulated, "
              "analytics off");
    log.clear();
    ASSERT_EQ(
        runGame({"--headless", "--frames", "30", "--data-dir", dir.path(), "--mode", "1", "--level", "1"}),
        0);
    EXPECT_EQ(
        log.lines().back().text,
        "Headless run over: scene 2 (Gameplay), mode 1 level 1, 30 frames, 0.50 s simulated, analytics off");
    // Without consent the level's start event is dropped, and the run says why beforehand.
    EXPECT_LT(log.indexOf("Analytics off: no consent in the save file"),
              log.indexOf("Analytics: not ready, event dropped: Mode_1_Level_Started_1"));
}

// A run that ends holding progress it could not save has failed, whatever else went well: it
// exits with a status of its own, which --help lists.
TEST(HeadlessRun, EndingWithUnsavedProgressHasItsOwnExitStatus) {
    testing_support::ScratchDir dir;
    std::ofstream(dir.file("blocked")) << "not a folder";
    EXPECT_EQ(runGame({"--headless", "--frames", "30", "--data-dir", dir.file("blocked") + "/PatrolCity"}),
              4);
    EXPECT_EQ(runGame({"--headless", "--frames", "30", "--data-dir", dir.file("free")}), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(runGame({"--help"}), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("4 the run ended with progress\n  that could not be saved"), std::string::npos)
        << help;
}

TEST(HeadlessRun, AConsentGivenInAnEarlierRunTurnsAnalyticsOn) {
    testing_support::ScratchDir dir;
    {
        engine::World world;
        world.service<engine::DataDirectory>().setPath(dir.path());
        patrol::GameData data = patrol::GameData::defaultRecord();
        data.isConsentAccept = true;
        patrol::SaveLoadManager::SaveDefualtData(data);
        ASSERT_TRUE(patrol::SaveLoadManager::LoadData()->isConsentAccept);
    }
    testing_support::LogCapture log;
    ASSERT_EQ(
        runGame({"--headless", "--frames", "30", "--data-dir", dir.path(), "--mode", "2", "--level", "3"}),
        0);
    EXPECT_TRUE(log.contains("Analytics: Mode_2_Level_Started_3"));
    EXPECT_FALSE(log.contains("event dropped"));
    EXPECT_NE(readAll(dir.file("analytics.jsonl")).find("Mode_2_Level_Started_3"), std::string::npos);
    EXPECT_NE(log.lines().back().text.find("scene 2 (Gameplay), mode 2 level 3, "), std::string::npos);
    EXPECT_NE(log.lines().back().text.find(", analytics on"), std::string::npos);
}

}  // namespace
