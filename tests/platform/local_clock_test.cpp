/*
 * Checks that LocalSecondsNow gives UTC seconds shifted by the offset of the zone in TZ, setting
 * each zone in turn and comparing the result with clock readings taken just before and after it.
 */
#include "engine/platform/local_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace engine;

namespace {

// Sets TZ for one test and puts the old zone back.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ for certain only when tzset runs.
        tzset();
    }
    ~ScopedZone() {
        old_ ? setenv("TZ", old_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    // Empty when TZ was unset, so the destructor unsets it again.
    std::optional<std::string> old_;
};

struct Zone {
    const char* tz;  // POSIX form: the sign is west of UTC
    long offsetSeconds;
};

TEST(LocalClock, AddsTheZonesOffsetToUtc) {
    for (const Zone zone : {Zone{"UTC0", 0}, Zone{"XST-3", 3 * 3600}, Zone{"YST+9:30", -(9 * 3600 + 1800)},
                            Zone{"ZST-14", 14 * 3600}}) {
        ScopedZone scoped(zone.tz);
        const std::int64_t before = std::time(nullptr);
        const std::int64_t local = LocalSecondsNow();
        const std::int64_t after = std::time(nullptr);
        // With XST-3, local minus 10800 must lie between both readings.
        EXPECT_GE(local - zone.offsetSeconds, before) << zone.tz;
        EXPECT_LE(local - zone.offsetSeconds, after) << zone.tz;
    }
}

}  // namespace
