/*
 * Gives the calendar time, either from the machine's local clock or from a chosen time that runs
 * on with the world's unscaled clock. Both are handled as seconds since 1970-01-01 00:00:00 in
 * days of exactly 86400 seconds, with no time zone attached. Setting the clock stores a base and
 * the unscaled time of that moment; reading it adds the unscaled time elapsed since, and advancing
 * it shifts the base.
 */
#include "platform/app/calendar_clock.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/world.hpp"

namespace engine {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end of the year; January
    // and February therefore belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
    // negative years: year -1 falls in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant moves day 0 from 0000-03-01 to 1970-01-01. For that date, era 4 gives 584388
    // and the day of the era is 135080, which sum to 719468 and leave 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil, using the same eras and March-based years.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that dividing by 365 cannot overshoot: the last day of an era,
    // 146096, becomes 145999 and gives year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// The month indexes the table, so it must be 1 to 12; parseIso tests it before calling.
int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

bool field(std::string_view text, size_t at, size_t len, int& out) {
    if (at + len > text.size()) return false;
    // from_chars alone would accept a minus sign and would read "1x" as 1, so each character is
    // tested first.
    for (size_t i = at; i < at + len; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const char* begin = text.data() + at;
    return std::from_chars(begin, begin + len, out).ec == std::errc();
}

}  // namespace

std::int64_t DateTime::toSeconds() const {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

DateTime DateTime::fromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates towards zero, so times before 1970 need a step back: -1 becomes day -1
    // with 86399 seconds left, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string DateTime::iso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::parseIso(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<DateTime> {
        if (error) *error = "'" + std::string(text) + "' is not a date-time YYYY-MM-DDTHH:MM:SS: " + why;
        return std::nullopt;
    };
    if (text.size() != 19) return fail("it has " + std::to_string(text.size()) + " characters, not 19");
    if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' ||
        text[16] != ':') {
        return fail("the separators are wrong");
    }
    DateTime t;
    if (!field(text, 0, 4, t.year) || !field(text, 5, 2, t.month) || !field(text, 8, 2, t.day) ||
        !field(text, 11, 2, t.hour) || !field(text, 14, 2, t.minute) || !field(text, 17, 2, t.second)) {
        return fail("a field is not a number");
    }
    if (t.year < 1970) return fail("the year is before 1970");
    if (t.month < 1 || t.month > 12) return fail("there is no month " + std::to_string(t.month));
    if (t.day < 1 || t.day > daysInMonth(t.year, t.month))
        return fail("the month has no day " + std::to_string(t.day));
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return fail("the time of day is out of range");
    return t;
}

CalendarClock::CalendarClock(World& world) : world_(world) {}

double CalendarClock::realNow() const {
    return world_.clock().unscaledTime;
}

std::int64_t CalendarClock::wallSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0. A leap second, reported as 60, is held at 59.
    DateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
               local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
    // The local fields are counted as they read, so the result differs from std::time by the
    // zone's offset.
    return t.toSeconds();
}

std::int64_t CalendarClock::nowSeconds() const {
    if (!set_) return wallSeconds();
    // A hair over, so that a second of 60 frame steps of 1/60 s reads as a whole second.
    return static_cast<std::int64_t>(std::floor(base_ + (realNow() - realAtSet_) + 1e-6));
}

DateTime CalendarClock::now() const {
    return DateTime::fromSeconds(nowSeconds());
}

void CalendarClock::set(const DateTime& at) {
    set_ = true;
    base_ = static_cast<double>(at.toSeconds());
    realAtSet_ = realNow();
}

void CalendarClock::advance(double seconds) {
    // Advancing an unset clock first captures the wall time as its base; from then on it follows
    // the unscaled clock, not the system's.
    if (!set_) {
        set_ = true;
        base_ = static_cast<double>(wallSeconds());
        realAtSet_ = realNow();
    }
    base_ += seconds;
}

void CalendarClock::useWallClock() {
    // The old base may stay, because set and advance both replace it before it is read again.
    set_ = false;
}

}  // namespace engine
