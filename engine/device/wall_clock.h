#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A date and time on the device's own calendar (local time, no zone).
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// The device's wall clock: the date and time the player's phone shows. It is
// the host's local time (engine/platform's LocalSecondsNow: the system's or
// the browser's time zone), unless a start time was set (the runner's
// --clock, tests); from then on it runs on with the unscaled game clock, so a
// headless run of 60 simulated seconds sees the wall clock move 60 seconds.
// Times are counted as local seconds: seconds since 1970-01-01 00:00 on the
// device's calendar, so a day is always 86,400 of them.
class WallClock {
public:
    static std::int64_t NowSeconds();
    static LocalDateTime Now();
    // Today at midnight.
    static LocalDateTime Today();

    // Starts the clock at `localTime` now. Moving it back is allowed: the
    // device's owner may do that too.
    static void Set(const LocalDateTime& localTime);
    // Back to the system's local time.
    static void UseSystemClock();

    // "2026-12-22", "2026-12-22T09:30", "2026-12-22 09:30:00.5", with an
    // optional zone ("Z", "+02:00"): the zone names where the device is, so
    // the time as written is its local time. Nothing for other text or
    // impossible dates.
    static std::optional<LocalDateTime> Parse(const std::string& text);

    static std::int64_t ToSeconds(const LocalDateTime& time);
    static LocalDateTime FromSeconds(std::int64_t seconds);
    // The device's one date-and-time text form: "2026-12-22 09:30:00".
    static std::string Format(const LocalDateTime& time);
};

}  // namespace engine
