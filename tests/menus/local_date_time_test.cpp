// The date and time the daily reward keeps: what counts as a date, and seconds both ways.
#include <gtest/gtest.h>

#include "menus/local_date_time.hpp"

using patrol::LocalDateTime;

namespace {

// Checks the calendar type from two sides: valid() against readings no calendar has, then
// toSeconds() and fromSeconds() as inverses of each other. Braced readings inside the macros stand
// in extra parentheses, because the preprocessor would otherwise split them at their commas.
TEST(LocalDateTime, OnlyRealCalendarReadingsAreDates) {
    EXPECT_FALSE((LocalDateTime{0, 0, 0, 0, 0, 0}.valid())) << "what an empty store reads back";
    EXPECT_TRUE((LocalDateTime{2028, 2, 29, 23, 59, 59}.valid()));
    EXPECT_FALSE((LocalDateTime{2027, 2, 29, 12, 0, 0}.valid()));
    // 1900 divides by 100 but not by 400, so it has no leap day; 2000 divides by 400 and has one.
    EXPECT_FALSE((LocalDateTime{1900, 2, 29, 12, 0, 0}.valid()));
    EXPECT_TRUE((LocalDateTime{2000, 2, 29, 12, 0, 0}.valid()));
    EXPECT_FALSE((LocalDateTime{2026, 4, 31, 12, 0, 0}.valid()));
    EXPECT_FALSE((LocalDateTime{2026, 1, 1, 24, 0, 0}.valid()));
    EXPECT_FALSE((LocalDateTime{2026, 1, 1, 0, 60, 0}.valid()));
}

TEST(LocalDateTime, SecondsRoundTripAcrossMonthsYearsAndLeapDays) {
    const LocalDateTime readings[] = {
        {1970, 1, 1, 0, 0, 0}, {2026, 12, 31, 23, 59, 59}, {2028, 2, 29, 10, 0, 0}, {2100, 3, 1, 0, 0, 1}};
    for (const auto& r : readings) EXPECT_EQ(LocalDateTime::fromSeconds(r.toSeconds()), r) << r.year;
    EXPECT_EQ(
        (LocalDateTime{2026, 3, 1, 0, 0, 0}.toSeconds() - LocalDateTime{2026, 2, 28, 0, 0, 0}.toSeconds()),
        86400);
    // The leap year puts 29 February in between, hence two days here against one in 2026.
    EXPECT_EQ(
        (LocalDateTime{2028, 3, 1, 0, 0, 0}.toSeconds() - LocalDateTime{2028, 2, 28, 0, 0, 0}.toSeconds()),
        2 * 86400);
}

}  // namespace
