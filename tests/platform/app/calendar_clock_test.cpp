// The calendar clock: date-time reading and writing, and a set clock that runs on with the
// world's real time.
#include "platform/app/calendar_clock.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"

namespace {

using engine::CalendarClock;
using engine::DateTime;

// Parses each start, adds the offset in seconds and formats the result, so every carry passes
// through toSeconds and fromSeconds. One second before 2026-03-01T00:00:00, for instance, must
// give 28 February, as 2026 is not a leap year.
TEST(DateTime, CalendarArithmeticCrossesMonthsYearsAndLeapDays) {
    struct Case {
        const char* from;
        std::int64_t seconds;
        const char* to;
    };
    const Case cases[] = {
        {"2026-01-31T23:59:00", 60, "2026-02-01T00:00:00"},
        {"2026-01-31T23:59:00", 24 * 3600, "2026-02-01T23:59:00"},
        {"2024-02-28T12:00:00", 24 * 3600, "2024-02-29T12:00:00"},  // a leap year
        {"2100-02-28T12:00:00", 24 * 3600, "2100-03-01T12:00:00"},  // a century that is not
        {"2000-02-28T12:00:00", 24 * 3600, "2000-02-29T12:00:00"},  // one that is
        {"2026-12-31T23:59:59", 1, "2027-01-01T00:00:00"},
        {"2026-03-01T00:00:00", -1, "2026-02-28T23:59:59"},
        {"1970-01-01T00:00:00", 0, "1970-01-01T00:00:00"},
    };
    for (const auto& c : cases) {
        const auto t = DateTime::parseIso(c.from);
        ASSERT_TRUE(t) << c.from;
        EXPECT_EQ(DateTime::fromSeconds(t->toSeconds() + c.seconds).iso(), c.to)
            << c.from << " + " << c.seconds;
    }
    // Pins the zero point: the round trips above would still pass if both conversions shared the
    // same constant offset, but one day after the epoch must be exactly 86400.
    EXPECT_EQ(DateTime::parseIso("1970-01-02T00:00:00")->toSeconds(), 86400);
}

TEST(DateTime, ABadReadingIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text breaks one rule. The last has the right length and separators, but a sign is not
    // accepted in place of a digit.
    const Case cases[] = {
        {"2026-01-31", "it has 10 characters, not 19"},
        {"2026/01/31T23:59:00", "the separators are wrong"},
        {"2026-0a-31T23:59:00", "a field is not a number"},
        {"2026-00-10T10:00:00", "there is no month 0"},
        {"2026-04-31T10:00:00", "the month has no day 31"},
        {"2025-02-29T10:00:00", "the month has no day 29"},
        {"2026-01-01T24:00:00", "the time of day is out of range"},
        {"2026-01-01T10:60:00", "the time of day is out of range"},
        {"1969-12-31T23:59:59", "the year is before 1970"},
        {"+026-01-01T10:00:00", "a field is not a number"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(DateTime::parseIso(c.text, &why)) << c.text;
        // Compares the whole message, so both the quoted input and the reason must match exactly.
        EXPECT_EQ(why, std::string("'") + c.text + "' is not a date-time YYYY-MM-DDTHH:MM:SS: " + c.reason);
    }
    EXPECT_TRUE(DateTime::parseIso("2024-02-29 08:30:00"));  // a space may stand for the T
}

TEST(CalendarClock, ASetClockRunsOnWithRealTimeAndMovesWhenAdvanced) {
    engine::World world;
    auto& clock = world.service<CalendarClock>();
    EXPECT_FALSE(clock.isSet());
    // parseIso returns an optional; dereferencing it is valid only because this text is well
    // formed.
    clock.set(*DateTime::parseIso("2026-01-31T23:59:00"));
    // Stops one second short of midnight, so the next second alone must carry through minute,
    // hour, day and month.
    world.runFor(59.0f);
    EXPECT_EQ(clock.now().iso(), "2026-01-31T23:59:59");
    world.runFor(1.0f);
    EXPECT_EQ(clock.now().iso(), "2026-02-01T00:00:00");
    clock.advance(48 * 3600);
    EXPECT_EQ(clock.now().iso(), "2026-02-03T00:00:00");
    // A negative step moves the clock back across midnight, from 3 February to 23:00 on the 2nd.
    clock.advance(-3600);
    EXPECT_EQ(clock.now().iso(), "2026-02-02T23:00:00");
    // The game's time scale does not stop the calendar.
    world.clock().timeScale = 0.0f;
    world.runFor(10.0f);
    EXPECT_EQ(clock.now().iso(), "2026-02-02T23:00:10");
}

TEST(CalendarClock, TheWallClockIsTheSystemsLocalTime) {
    engine::World world;
    auto& clock = world.service<CalendarClock>();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // Uses the system's own local-time conversion as the reference for the unset clock.
    localtime_r(&t, &local);
    const DateTime now = clock.now();
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    EXPECT_EQ(now.year, local.tm_year + 1900);
    EXPECT_EQ(now.month, local.tm_mon + 1);
    // Advancing a wall clock sets it: it stays ahead of the wall by what was added.
    clock.advance(24 * 3600);
    EXPECT_TRUE(clock.isSet());
    // The earlier reading is the base, so the difference is the added day plus the time the test
    // itself took; 5 s leaves room for that.
    EXPECT_NEAR(static_cast<double>(clock.nowSeconds() - DateTime{now}.toSeconds()), 24 * 3600, 5);
    // Drops the added day and returns to following the system time.
    clock.useWallClock();
    EXPECT_NEAR(static_cast<double>(clock.nowSeconds() - now.toSeconds()), 0, 5);
}

}  // namespace
