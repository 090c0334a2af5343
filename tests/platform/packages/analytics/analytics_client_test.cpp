/*
 * Checks an analytics client that must pass an availability check before it accepts events, then
 * appends them as JSON lines to a file in the data directory. The tests start the check, run the
 * world until the answer arrives, log events and read the file back from disk. Each test works in
 * its own scratch directory, which SetUp makes the data directory before anything is logged.
 */
#include "platform/packages/analytics/analytics_client.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "support/scratch_dir.hpp"

namespace {

using engine::AnalyticsClient;
using engine::AnalyticsError;

// Parses line by line, and parse() throws on an empty or broken line, so an event spread over two
// lines fails the test.
std::vector<nlohmann::json> readLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// dir is declared before world and so is destroyed after it, which keeps the directory in place
// for as long as the world's services exist.
class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override { world.service<engine::DataDirectory>().setPath(dir.path() + "/data"); }
    void makeAvailable() {
        client.checkAndFixDependenciesAsync({});
        world.runFor(0.2f);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(client.isAvailable());
    }
    testing_support::ScratchDir dir;
    engine::World world;
    AnalyticsClient& client = world.service<AnalyticsClient>();
};

TEST_F(AnalyticsClientTest, TheReadinessCheckAnswersOnALaterFrame) {
    std::vector<std::string> answers;
    // With no delay the answer must still wait for a frame, so callers never get it inside the
    // call.
    client.setCheckDelay(0.0f);
    client.checkAndFixDependenciesAsync([&](const std::string& s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(client.isAvailable());
    world.runFrames(1);
    EXPECT_EQ(answers, std::vector<std::string>{"available"});
    EXPECT_TRUE(client.isAvailable());
}

TEST_F(AnalyticsClientTest, AFailedCheckReportsItsStatusAndEventsAreRefused) {
    std::string answer;
    client.setCheckStatus("unavailable_updaterequired");
    client.checkAndFixDependenciesAsync([&](const std::string& s) { answer = s; });
    world.runFor(0.2f);
    EXPECT_EQ(answer, "unavailable_updaterequired");
    EXPECT_FALSE(client.isAvailable());
    EXPECT_THROW(client.logEvent("MainMenu"), AnalyticsError);
    // A refused event must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(client.path()));
}

TEST_F(AnalyticsClientTest, EventsAreAppendedOneJsonObjectALine) {
    makeAvailable();
    client.logEvent("Mode_1_Level_Started_1");
    world.runFor(1.0f);
    // Quotes and backslashes must be escaped when written, or the line would not parse back to the
    // same text.
    client.logEvent("quote\" and \\ slash");
    EXPECT_EQ(client.path(), dir.path() + "/data/analytics.jsonl");
    auto lines = readLines(client.path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Mode_1_Level_Started_1");
    EXPECT_EQ(lines[1]["event"], "quote\" and \\ slash");
    EXPECT_GT(lines[1]["time"].get<double>(), lines[0]["time"].get<double>());
    EXPECT_EQ(client.sentEvents().size(), 2u);

    // A later run appends to the same file.
    engine::World next;
    // A new world stands for a restart: its client begins unavailable and has to repeat the check,
    // but the same path leads it to the two lines already there.
    next.service<engine::DataDirectory>().setPath(dir.path() + "/data");
    auto& again = next.service<AnalyticsClient>();
    again.checkAndFixDependenciesAsync({});
    next.runFor(0.2f);
    again.logEvent("MainMenu");
    lines = readLines(client.path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["event"], "MainMenu");
}

TEST_F(AnalyticsClientTest, AWriteThatFailsRaisesAnErrorNamingTheFile) {
    makeAvailable();
    std::filesystem::create_directories(client.path());  // a directory stands where the file goes
    try {
        client.logEvent("Game_Paused");
        FAIL() << "no error raised";
    } catch (const AnalyticsError& e) {
        EXPECT_NE(std::string(e.what()).find(client.path()), std::string::npos) << e.what();
    }
    // An event counts as sent only once it is written, so the failed one must not be listed.
    EXPECT_TRUE(client.sentEvents().empty());
}

}  // namespace
