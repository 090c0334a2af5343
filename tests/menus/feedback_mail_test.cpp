// The feedback e-mail's address: the subject and body percent-encoded, spaces as %20.
#include "menus/feedback_mail.hpp"

#include <gtest/gtest.h>

namespace {

using patrol::FeedbackMail;

// Compares the results of two separate text helpers with exact strings: one percent-encodes text
// and builds a mailto address from it, the other breaks text into lines. No state is shared, so
// each expectation stands alone.
TEST(FeedbackMail, EscapingKeepsOnlyTheUnreservedCharactersAndWritesSpacesAsPercent20) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"Patrol City", "Patrol%20City"},
        {"a+b", "a%2Bb"},  // a plus sign is itself, never a space
        {"Feedback :x|y", "Feedback%20%3Ax%7Cy"},
        {"A-Z_a.z~09", "A-Z_a.z~09"},
        {"&?=#/%", "%26%3F%3D%23%2F%25"},
        {"Café", "Caf%C3%A9"},  // UTF-8, byte by byte
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FeedbackMail::escape(c.text), c.escaped) << c.text;
}

TEST(FeedbackMail, TheAddressCarriesProductIdentifierAndPlatformInTheSubject) {
    // Only the subject's value is encoded: its colon and bars become %3A and %7C, while the
    // recipient stays as given and the body is left empty.
    EXPECT_EQ(FeedbackMail::address("help@studio.example", "Patrol City", "com.patrolcity.game", "Android"),
              "mailto:help@studio.example?subject=Feedback%20%3APatrol%20City%7Ccom.patrolcity.game%"
              "7CAndroid&body=");
}

}  // namespace

#include "menus/text_wrap.hpp"

namespace {

TEST(WrapText, BreaksAtSpacesWithinTheWidthAndKeepsLongWordsWhole) {
    // "the quick" is 9 characters; adding " brown" would make 15, over the limit of 10.
    EXPECT_EQ(patrol::wrapText("the quick brown fox jumps", 10), "the quick\nbrown fox\njumps");
    EXPECT_EQ(patrol::wrapText("a /very/long/path/name b", 8), "a\n/very/long/path/name\nb");
    // Line breaks in the input stay, but a run of blanks becomes one.
    EXPECT_EQ(patrol::wrapText("one\ntwo  three", 20), "one\ntwo three");
    EXPECT_EQ(patrol::wrapText("", 5), "");
}

}  // namespace
