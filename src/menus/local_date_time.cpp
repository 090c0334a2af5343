/*
 * Moves a date and time between the game clock, the preference store and a plain struct, and
 * converts it to seconds and back through the engine's DateTime. The store holds six separate
 * integers and read does not check them, so ask valid before calculating with the result, as
 * DailyReward does.
 */
#include "menus/local_date_time.hpp"

#include "platform/app/calendar_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"

namespace patrol {

namespace {
// 2000 and 2024 are leap years, 1900 is not.
bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
}  // namespace

bool LocalDateTime::valid() const {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    // The month must have passed the range check above, since it indexes the table. February 2024
    // gets 28 + 1 = 29 days.
    const int days = kDays[month - 1] + (month == 2 && leap(year) ? 1 : 0);
    return day <= days && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// The calendar arithmetic is the clock's own, so both read a date the same way.
std::int64_t LocalDateTime::toSeconds() const {
    return engine::DateTime{year, month, day, hour, minute, second}.toSeconds();
}

LocalDateTime LocalDateTime::fromSeconds(std::int64_t seconds) {
    const engine::DateTime t = engine::DateTime::fromSeconds(seconds);
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

LocalDateTime LocalDateTime::now(engine::World& world) {
    const engine::DateTime t = world.service<engine::CalendarClock>().now();
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

LocalDateTime LocalDateTime::read(const engine::PreferenceStore& p, const DateKeys& k) {
    // A store never written to gives all zeros, which valid rejects because the year is below 1.
    return {p.getInt(k.year.name, 0), p.getInt(k.month.name, 0),  p.getInt(k.day.name, 0),
            p.getInt(k.hour.name, 0), p.getInt(k.minute.name, 0), p.getInt(k.second.name, 0)};
}

void LocalDateTime::write(engine::PreferenceStore& p, const DateKeys& k) const {
    p.setInt(k.year.name, year);
    p.setInt(k.month.name, month);
    p.setInt(k.day.name, day);
    p.setInt(k.hour.name, hour);
    p.setInt(k.minute.name, minute);
    p.setInt(k.second.name, second);
}

}  // namespace patrol
