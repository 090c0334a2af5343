/*
 * Checks the static CustomAnalytics calls in a world whose data directory is a scratch folder. An
 * event name is followed to the client's list of sent events, the file the client writes and the
 * log. The calls take no world, yet readiness ends with the world it was set in, so a test starts
 * analytics and lets its world run before it expects an event to be sent.
 */
#include "services/custom_analytics.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/world.hpp"
#include "platform/packages/analytics/analytics_client.hpp"
#include "platform/storage/data_directory.hpp"
#include "services/consent_answer.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace {

using patrol::CustomAnalytics;
using testing_support::LogCapture;

class CustomAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { world.service<engine::DataDirectory>().setPath(dir.path()); }

    /// The consent screens' own start of analytics, once the player agreed.
    void becomeReady() {
        patrol::consent::startAnalytics(world);
        // Readiness is looked for after 0.2 s of world time. A failed assertion here leaves only
        // this helper, and the calling test runs on.
        world.runFor(0.2f);
        ASSERT_TRUE(CustomAnalytics::isReady());
    }
    std::vector<std::string> fileEvents() const {
        std::vector<std::string> out;
        std::ifstream in(client.path());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    // The order matters: members are destroyed in reverse, so the folder outlives the world, and
    // client can bind only to a world already built.
    testing_support::ScratchDir dir;
    engine::World world;
    engine::AnalyticsClient& client = world.service<engine::AnalyticsClient>();
};

TEST_F(CustomAnalyticsTest, EventsBeforeReadinessAreDroppedAndNeverSentLater) {
    LogCapture log;
    CustomAnalytics::logDesignEvent("MainMenu");
    EXPECT_FALSE(CustomAnalytics::isReady());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("MainMenu"), std::string::npos);

    becomeReady();
    // A further second gives a held-back MainMenu time to appear before the exact list is
    // compared.
    world.runFor(1.0f);
    CustomAnalytics::logDesignEvent("Game_Paused");
    EXPECT_EQ(client.sentEvents(), std::vector<std::string>{"Game_Paused"});
    EXPECT_EQ(fileEvents().size(), 1u);
    EXPECT_FALSE(log.contains("Analytics: MainMenu"));
}

TEST_F(CustomAnalyticsTest, AReadinessCheckThatFailsKeepsAnalyticsOffAndSaysWhy) {
    client.setCheckStatus("unavailable_invalid");
    LogCapture log;
    patrol::consent::startAnalytics(world);
    world.runFor(0.2f);
    EXPECT_TRUE(log.contains("Could not resolve all analytics dependencies: unavailable_invalid"));
    EXPECT_FALSE(log.contains("Analytics: ready"));
    CustomAnalytics::logDesignEvent("MainMenu");
    EXPECT_FALSE(CustomAnalytics::isReady());
    EXPECT_TRUE(client.sentEvents().empty());
}

TEST_F(CustomAnalyticsTest, SpacesBecomeUnderscoresAndTheSentNameIsLogged) {
    becomeReady();
    LogCapture log;
    // The double space must give two underscores, as runs of spaces are not merged.
    CustomAnalytics::logDesignEvent("Free Mode  Mission Start 3");
    EXPECT_EQ(client.sentEvents(), std::vector<std::string>{"Free_Mode__Mission_Start_3"});
    EXPECT_TRUE(log.contains("Analytics: Free_Mode__Mission_Start_3"));
    EXPECT_TRUE(log.errors().empty());
    ASSERT_EQ(fileEvents().size(), 1u);
    EXPECT_NE(fileEvents()[0].find("\"Free_Mode__Mission_Start_3\""), std::string::npos);
}

TEST_F(CustomAnalyticsTest, ASendingErrorIsLoggedAndNotRaisedToTheCaller) {
    becomeReady();
    // A directory at the file's own path makes opening it for writing fail.
    std::filesystem::create_directories(client.path());
    LogCapture log;
    EXPECT_NO_THROW(CustomAnalytics::logDesignEvent("Mode_2_Level_Failed_4"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].rfind("Analytics: Error in Analytics: ", 0), 0u) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find(client.path()), std::string::npos);
    EXPECT_FALSE(log.contains("Analytics: Mode_2_Level_Failed_4"));
}

TEST(CustomAnalyticsWorlds, EachWorldStartsWithAnalyticsOff) {
    {
        // The block destroys the first world before the second is built.
        engine::World first;
        CustomAnalytics::setReady();
        EXPECT_TRUE(CustomAnalytics::isReady());
    }
    engine::World second;
    EXPECT_FALSE(CustomAnalytics::isReady());
}

}  // namespace
