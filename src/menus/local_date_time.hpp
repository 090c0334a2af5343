#pragma once
// A local date and time to the whole second, as the daily reward and the timed mode buttons
// keep it in the preference store, and the one place those screens read the game's clock.
#include <cstdint>

#include "session/pref_keys.hpp"

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace patrol {

/// The six preference keys one kept date-time is stored under.
struct DateKeys {
    pref::IntKey year, month, day, hour, minute, second;
};

struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// A real calendar date with a time of day in range.
    bool valid() const;
    /// Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone: both sides of a
    /// difference are local times).
    std::int64_t toSeconds() const;
    static LocalDateTime fromSeconds(std::int64_t seconds);
    bool operator==(const LocalDateTime&) const = default;

    /// The game clock's local date and time now.
    static LocalDateTime now(engine::World& world);

    /// The date-time kept under `keys` (0 for a field never written).
    static LocalDateTime read(const engine::PreferenceStore& prefs, const DateKeys& keys);
    /// Keeps this date-time under `keys`.
    void write(engine::PreferenceStore& prefs, const DateKeys& keys) const;
};

}  // namespace patrol
