#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varnok {

struct Options {
    bool headless = false;
    // Headless frames are also drawn off-screen, so scripts can take shots.
    bool render = false;
    // Simulated seconds to run before quitting; none means until stopped.
    std::optional<double> seconds;
    std::optional<unsigned> seed;
    std::string logFile;
    // The preferences store; empty means the user's data folder.
    std::string prefsFile;
    // The editor-data folder; empty means $VARNOK_DATA or the source tree's data/.
    std::string dataDir;
    std::string scriptFile;
    // What the player does goes to this file as a recording, a script that replays the run.
    std::string recordFile;
    int windowWidth = 540;
    int windowHeight = 960;
    // Played sound goes to this file (raw 16-bit stereo) instead of a device.
    std::string audioCaptureFile;
    // The device's wall clock at start, ISO-8601 (empty: the real clock).
    std::string clock;
    std::string sdkConfigFile;
    std::string analyticsFile;
    // The cross-promotion catalogue's address for this run, over the scene's setting.
    std::string catalogueUrl;
    // The local notification the player tapped to open the game (the system hands it over on a phone).
    std::optional<int> openedFromNotification;
    // Each headless frame's simulation time (without drawing) goes to this file as JSON.
    std::string frameTimesFile;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace varnok
