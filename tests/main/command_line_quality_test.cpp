// The graphics quality on the command line: the three levels by name, anything else refused.
#include <gtest/gtest.h>

#include "main/command_line.hpp"

namespace {

TEST(CommandLine, QualityTakesLowMediumOrHighAndRefusesOtherWords) {
    const std::pair<const char*, int> good[] = {{"low", 0}, {"medium", 1}, {"high", 2}};
    for (const auto& [word, level] : good) {
        const patrol::ParseResult r = patrol::parseCommandLine({"--quality", word});
        ASSERT_TRUE(r.options.has_value()) << word << ": " << r.error;
        EXPECT_EQ(r.options->quality, level);
    }
    EXPECT_EQ(patrol::parseCommandLine({}).options->quality, -1);  // the player's setting
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--quality"}, {"--quality", "ultra"}, {"--quality", "HIGH"}}) {
        const patrol::ParseResult r = patrol::parseCommandLine(bad);
        EXPECT_FALSE(r.options.has_value());
        EXPECT_NE(r.error.find("--quality"), std::string::npos) << r.error;
    }
}

}  // namespace
