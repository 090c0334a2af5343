#pragma once
// The calendar clock the game reads for rules that follow the date and time of day (the daily
// reward, the timed mode buttons). In normal play it is the system's local wall clock. Set to a
// date-time (the command line's --clock, a script's clock-set) it starts from there and runs on
// with the world's real time, so a headless run that sets it is the same run every time;
// advance() moves it forward or back. A world service: each world has its own.
//
// Date-times have no time zone: they are the local calendar reading, turned into seconds by
// plain calendar arithmetic (no daylight-saving jumps), so adding 24 hours is always one day.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;

/// A calendar reading, to the second.
struct DateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateTime&) const = default;

    /// Seconds since 1970-01-01T00:00:00 of this calendar reading.
    std::int64_t toSeconds() const;
    static DateTime fromSeconds(std::int64_t seconds);
    /// "YYYY-MM-DDTHH:MM:SS".
    std::string iso() const;
    /// Reads "YYYY-MM-DDTHH:MM:SS" (a space may stand for the "T"); years 1970-9999. On failure,
    /// none and the reason in `error`.
    static std::optional<DateTime> parseIso(std::string_view text, std::string* error = nullptr);
};

class CalendarClock {
public:
    explicit CalendarClock(World& world);

    /// The date and time now.
    DateTime now() const;
    std::int64_t nowSeconds() const;
    /// From now on the clock reads `at`, running on with real time.
    void set(const DateTime& at);
    /// Moves the clock by `seconds` (negative: back); a wall clock becomes a set one.
    void advance(double seconds);
    /// Back to the system's wall clock.
    void useWallClock();
    bool isSet() const { return set_; }

private:
    double realNow() const;
    static std::int64_t wallSeconds();

    World& world_;
    bool set_ = false;
    double base_ = 0.0;       // calendar seconds at realAtSet_
    double realAtSet_ = 0.0;  // the world's real time when set
};

}  // namespace engine
