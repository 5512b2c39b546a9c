#pragma once

#include <string_view>

namespace sdk {

// Stand-in for the crash-reporting service: reports are written to the log,
// where a test or a reader of the log file can see that they arrived.
class CrashReporting {
public:
    // A handled error, reported without ending the app.
    static void RecordException(std::string_view message);
};

}  // namespace sdk
