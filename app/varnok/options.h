#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varnok {

struct Options {
    bool headless = false;
    // Simulated seconds to run before quitting; none means until stopped.
    std::optional<double> seconds;
    std::optional<unsigned> seed;
    std::string logFile;
    // The preferences store; empty means the user's data folder.
    std::string prefsFile;
    // The editor-data folder; empty means $VARNOK_DATA or the source tree's data/.
    std::string dataDir;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace varnok
