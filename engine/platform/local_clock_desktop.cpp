/*
 * Adds the system zone's current offset to the UTC seconds: 1000 at UTC+1 gives 4600.
 */
#include <ctime>

#include "engine/platform/local_clock.h"

namespace engine {

std::int64_t LocalSecondsNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

}  // namespace engine
