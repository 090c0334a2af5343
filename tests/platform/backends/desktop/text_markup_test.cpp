// The interface's text markup: colour and bold spans are cut into runs and never drawn as text;
// anything that is not a well-formed tag of ours shows as written.
#include "platform/backends/desktop/text_markup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color;
using namespace engine::desktop;

namespace {

// Each case gives parseMarkup a marked-up string and compares the runs it returns, in order, by
// text, colour and boldness. The table covers well-formed tags, nesting, and broken or unknown
// tags that must survive as letters. The base colour is half transparent, so a run that took its
// alpha from the tag alone, and not multiplied by the base's, would be noticed. A last test starts
// from text that is already bold.
constexpr Color kBase{0.9f, 0.9f, 0.9f, 0.5f};
// The markup colours at the base's alpha, as the runs carry them.
constexpr Color kRed{1, 0, 0, 0.5f};
constexpr Color kOrange{1, 165.0f / 255.0f, 0, 0.5f};
// The blue channel of #12abff is ff, which is 255 / 255 = 1.
constexpr Color kHex{0x12 / 255.0f, 0xAB / 255.0f, 1, 0.5f};

// The name also becomes the test's name in the generated suite, so it must be unique and made of
// letters and digits. An empty list of runs means that nothing at all is drawn.
struct MarkupCase {
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
};

class TextMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(TextMarkup, CutsTheTextIntoRunsOfOneLook) {
    const MarkupCase& c = GetParam();
    const std::vector<TextRun> runs = parseMarkup(c.text, kBase, false);
    // The counts must agree before the loop indexes both lists, so a mismatch stops here and
    // prints the text that was produced.
    ASSERT_EQ(runs.size(), c.runs.size()) << plainText(runs);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(runs[i].text, c.runs[i].text);
        // Colours are compared with a small tolerance because they come from divisions by 255 and
        // a product of alphas.
        EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-5f);
        EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-5f);
        EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-5f);
        EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-5f);
        EXPECT_EQ(runs[i].bold, c.runs[i].bold);
    }
}

// In the short hex form each digit is doubled: #f008 is red ff, green 00, blue 00, alpha 88, so
// the run's alpha is 0.5 * 136 / 255, about 0.27. Spaces go only beside a line break, which is why
// "1 < 2 " keeps its last one. A rejected tag stays in the surrounding run instead of starting a
// new one, and tags with nothing between them leave no empty run.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMarkup,
    ::testing::Values(
        MarkupCase{"Plain", "UNLOCK", {{"UNLOCK", kBase, false}}}, MarkupCase{"Empty", "", {}},
        // The timed mode button's countdown: the spaces at the break go, the time is red.
        MarkupCase{"Countdown",
                   "UNLOCK AFTER \n <color=red> 00:14:56</color>",
                   {{"UNLOCK AFTER\n", kBase, false}, {"00:14:56", kRed, false}}},
        MarkupCase{"ColourNameInAnyCaseAndQuoted",
                   "<COLOR=\"Orange\">a</color>b",
                   {{"a", kOrange, false}, {"b", kBase, false}}},
        MarkupCase{"HexColour", "<color=#12abff>x</color>", {{"x", kHex, false}}},
        MarkupCase{"ShortHexWithAlphaTimesTheBase",
                   "<color=#f008>x</color>",
                   {{"x", {1, 0, 0, 0.5f * 0x88 / 255.0f}, false}}},
        MarkupCase{"BoldAndNesting",
                   "a<b>b<color=red>c</color>d</b>e",
                   {{"a", kBase, false},
                    {"b", kBase, true},
                    {"c", kRed, true},
                    {"d", kBase, true},
                    {"e", kBase, false}}},
        MarkupCase{"ColoursNestInnermostFirst",
                   "<color=red>a<color=orange>b</color>c</color>",
                   {{"a", kRed, false}, {"b", kOrange, false}, {"c", kRed, false}}},
        MarkupCase{"ItalicIsDrawnUpright", "<i>slanted</i>", {{"slanted", kBase, false}}},
        MarkupCase{"AnOpenTagRunsToTheEnd", "<color=red>late", {{"late", kRed, false}}},
        // Broken or unknown markup shows as written, never eats letters.
        MarkupCase{"UnknownTag", "<size=40>big</size>", {{"<size=40>big</size>", kBase, false}}},
        MarkupCase{
            "UnknownColourName", "<color=reddish>x</color>", {{"<color=reddish>x</color>", kBase, false}}},
        MarkupCase{"BadHex",
                   "<color=#12345g>x<color=#1234567>",
                   {{"<color=#12345g>x<color=#1234567>", kBase, false}}},
        MarkupCase{"EmptyColour", "<color=>x", {{"<color=>x", kBase, false}}},
        MarkupCase{"ClosingWithNothingOpen", "a</color></b>b", {{"a</color></b>b", kBase, false}}},
        MarkupCase{"NoClosingBracket", "a<b", {{"a<b", kBase, false}}},
        MarkupCase{
            "ALessThanBeforeATag", "1 < 2 <b>yes</b>", {{"1 < 2 ", kBase, false}, {"yes", kBase, true}}},
        MarkupCase{"OnlyTags", "<b></b><color=red></color>", {}}),
    [](const auto& p) { return std::string(p.param.name); });

// Closing a bold span returns to the look the text began with, not to plain. Both letters then
// look the same, and neighbours of one look are joined, so a single run "ab" is expected.
TEST(TextMarkup, AnAlreadyBoldTextStaysBoldAfterItsBoldSpan) {
    const std::vector<TextRun> runs = parseMarkup("<b>a</b>b", kBase, true);
    ASSERT_EQ(runs.size(), 1u) << "one look, one run";
    EXPECT_EQ(runs[0].text, "ab");
    EXPECT_TRUE(runs[0].bold);
}

}  // namespace
