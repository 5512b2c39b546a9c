/*
 * Writes each reported exception message to the log as an error and returns normally.
 */
#include "sdk/crash_reporting/crash_reporting.h"

#include <string>

#include "engine/core/log.h"

namespace sdk {

void CrashReporting::RecordException(std::string_view message) {
    engine::Log::Error("Crash reporting: exception recorded: " + std::string(message));
}

}  // namespace sdk
