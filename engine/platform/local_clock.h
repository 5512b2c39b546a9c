#pragma once

#include <cstdint>

namespace engine {

// The host's clock in local seconds: seconds since 1970-01-01 00:00 UTC plus
// the time zone's offset from UTC at this moment (summer time included), so
// the result read as UTC is the date and time the device shows. On the
// desktop the offset is the system's zone; in a page it is the browser's.
std::int64_t LocalSecondsNow();

}  // namespace engine
