/*
 * Keeps local time as one count of seconds and converts between it and calendar fields. NowSeconds
 * picks the source, either the platform or a set start plus elapsed game time, and Now and Today
 * build on it through FromSeconds. Parse first scans the text for its form, then checks the date
 * by a round trip through the same conversions. The set start is a single state shared by all
 * callers.
 */
#include "engine/device/wall_clock.h"

#include <cstdio>
#include <string_view>

#include "engine/core/time.h"
#include "engine/platform/local_clock.h"

namespace engine {

namespace {

// While startSeconds is empty the platform's clock is used; startUnscaled is the game clock's
// reading when Set was called.
struct ClockState {
    std::optional<std::int64_t> startSeconds;
    float startUnscaled = 0.0f;
};

ClockState& Clock() {
    static ClockState state;
    return state;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // An era is 400 years, or 146,097 days. Division rounds toward zero, so negative years are
    // shifted first: year -1 must land in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March is 0, 1 April is (153 * 1 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

LocalDateTime CivilFromDays(std::int64_t z) {
    // Moves day 0 from 1970-01-01 back to 0000-03-01, the start of an era, undoing the last step
    // of DaysFromCivil.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the era's leap days so far, so that 365 divides evenly into years 0 to 399: the
    // last day gives (146096 - 100 + 4 - 1) / 365 = 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    LocalDateTime out;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (out.month <= 2));
    return out;
}

// Rounds down where / rounds toward zero: FloorDiv(-1, 86400) is -1, so second -1 falls on the day
// before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::int64_t WallClock::NowSeconds() {
    const ClockState& state = Clock();
    if (!state.startSeconds) return LocalSecondsNow();
    // The game clock restarts with each world; a clock set before that counts from zero.
    const float since = Time::unscaledTime >= state.startUnscaled ? Time::unscaledTime - state.startUnscaled
                                                                   : Time::unscaledTime;
    // The cast drops the fraction: a start of 1000 with 2.9 seconds elapsed gives 1002.
    return *state.startSeconds + static_cast<std::int64_t>(since);
}

LocalDateTime WallClock::Now() { return FromSeconds(NowSeconds()); }

LocalDateTime WallClock::Today() {
    LocalDateTime today = Now();
    today.hour = today.minute = today.second = 0;
    return today;
}

void WallClock::Set(const LocalDateTime& localTime) {
    Clock().startSeconds = ToSeconds(localTime);
    Clock().startUnscaled = Time::unscaledTime;
}

void WallClock::UseSystemClock() { Clock() = ClockState{}; }

namespace {

// Reads the form left to right, one character at a time: a fraction of any
// length costs a loop, never a deeper stack (a backtracking matcher recursed
// once per digit and overflowed on tens of thousands of them).
class DateScanner {
public:
    explicit DateScanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    bool Take(char c) {
        if (AtEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool TakeOneOf(std::string_view set) {
        if (AtEnd() || set.find(text_[at_]) == std::string_view::npos) return false;
        ++at_;
        return true;
    }
    // Exactly `count` digits as a number, or false with nothing taken.
    bool Digits(int count, int& out) {
        // The length is checked first, so the loop can't run past the end; at_ moves only after
        // every digit has passed.
        if (text_.size() - at_ < static_cast<std::size_t>(count)) return false;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text_[at_ + static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        at_ += static_cast<std::size_t>(count);
        out = value;
        return true;
    }
    // One digit or more, read and dropped.
    bool SkipDigits() {
        const std::size_t from = at_;
        while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return at_ > from;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// "YYYY-MM-DD", then optionally "[T ]HH:MM[:SS[.fraction]][Z|+HH:MM|+HHMM]".
std::optional<LocalDateTime> ScanDate(std::string_view text) {
    DateScanner in(text);
    LocalDateTime out;
    if (!in.Digits(4, out.year) || !in.Take('-') || !in.Digits(2, out.month) || !in.Take('-') ||
        !in.Digits(2, out.day)) {
        return std::nullopt;
    }
    if (in.AtEnd()) return out;
    if (!in.TakeOneOf("T ") || !in.Digits(2, out.hour) || !in.Take(':') || !in.Digits(2, out.minute)) {
        return std::nullopt;
    }
    if (in.Take(':')) {
        if (!in.Digits(2, out.second)) return std::nullopt;
        if (in.Take('.') && !in.SkipDigits()) return std::nullopt;
    }
    if (in.Take('Z')) return in.AtEnd() ? std::optional(out) : std::nullopt;
    // The zone's digits are checked for form and then dropped. Its colon is optional, so the
    // result of that Take is ignored.
    if (in.TakeOneOf("+-")) {
        int zoneHours = 0;
        int zoneMinutes = 0;
        if (!in.Digits(2, zoneHours)) return std::nullopt;
        in.Take(':');
        if (!in.Digits(2, zoneMinutes)) return std::nullopt;
    }
    return in.AtEnd() ? std::optional(out) : std::nullopt;
}

}  // namespace

std::optional<LocalDateTime> WallClock::Parse(const std::string& text) {
    const std::optional<LocalDateTime> read = ScanDate(text);
    if (!read) return std::nullopt;
    const LocalDateTime out = *read;
    if (out.month < 1 || out.month > 12 || out.day < 1 || out.hour > 23 || out.minute > 59 || out.second > 59) {
        return std::nullopt;
    }
    // 31 February and the like come back as another date.
    if (FromSeconds(ToSeconds(out)) != out) return std::nullopt;
    return out;
}

// A day past the month's end carries over: 31 February 2026 counts as 3 March, which is how Parse
// finds impossible dates.
std::int64_t WallClock::ToSeconds(const LocalDateTime& time) {
    return DaysFromCivil(time.year, static_cast<unsigned>(time.month), static_cast<unsigned>(time.day)) * 86400 +
           time.hour * 3600 + time.minute * 60 + time.second;
}

LocalDateTime WallClock::FromSeconds(std::int64_t seconds) {
    // Rounding down keeps rest within 0 to 86,399 before 1970 too, so no time field turns
    // negative.
    const std::int64_t days = FloorDiv(seconds, 86400);
    const std::int64_t rest = seconds - days * 86400;
    LocalDateTime out = CivilFromDays(days);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

std::string WallClock::Format(const LocalDateTime& time) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return buffer;
}

}  // namespace engine
