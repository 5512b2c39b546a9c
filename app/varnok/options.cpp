/*
 * Turns the command line into an Options value or one error message. ParseOptions handles the
 * flags without a value itself and looks up the others in ValueFlags, a table whose store
 * functions check the text and write the field only when it fits. A store that returns false
 * becomes an error built from the flag's expected text. On an error main prints it with UsageText
 * and returns 2 before it sets up the game.
 */
#include "app/varnok/options.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "engine/core/std_compat.h"
#include "engine/core/text_excerpt.h"
#include "engine/device/wall_clock.h"
#include "engine/device/web_address.h"

namespace varnok {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FromChars(text.data(), end, out);
    // Success alone is not enough: for "12x" the parse stops at the x, so ptr falls short of end
    // and the text is refused.
    return ec == std::errc() && ptr == end;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // The first x splits the text: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
    // for the height, which ParseNumber refuses.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    // Written only after both sides passed, so a refused size leaves the caller's width and height
    // as they were. The limits 64 and 8192 are themselves allowed.
    width = w;
    height = h;
    return true;
}

// Stores a path option. An empty path names nothing: taken as "not given" it
// would quietly use the default (the real store in the home folder for --prefs).
std::function<bool(Options&, const std::string&)> PathInto(std::string Options::*field) {
    // The member pointer is captured by value, so the function stays usable in the table after
    // PathInto has returned.
    return [field](Options& o, const std::string& v) {
        if (v.empty()) return false;
        o.*field = v;
        return true;
    };
}

// A flag that takes a value: how to store it, and what to say when it doesn't fit.
struct ValueFlag {
    const char* name;
    std::function<bool(Options&, const std::string&)> store;
    // Goes straight after "needs" in the error message, so it is worded as a noun phrase, as in
    // "--seed needs a whole number".
    const char* expected;
};

const std::vector<ValueFlag>& ValueFlags() {
    static const std::vector<ValueFlag> flags = {
        {"--seconds",
         [](Options& o, const std::string& v) {
             double s = 0;
             // NaN compares false with s < 0, so isfinite has to catch it, along with infinity;
             // zero seconds is accepted.
             if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0) return false;
             o.seconds = s;
             return true;
         },
         "a number of seconds"},
        {"--seed",
         [](Options& o, const std::string& v) {
             unsigned seed = 0;
             if (!ParseNumber(v, seed)) return false;
             o.seed = seed;
             return true;
         },
         "a whole number"},
        {"--window", [](Options& o, const std::string& v) { return ParseWindowSize(v, o.windowWidth, o.windowHeight); },
         "a size like 540x960"},
        {"--clock",
         [](Options& o, const std::string& v) {
             // Parse serves only as a check here; the text itself is stored, and PinStart leaves a
             // clock that is already set alone.
             if (!engine::WallClock::Parse(v)) return false;
             o.clock = v;
             return true;
         },
         "an ISO-8601 date and time like 2026-12-22T09:30:00"},
        {"--log", PathInto(&Options::logFile), "a file"},
        {"--prefs", PathInto(&Options::prefsFile), "a file"},
        {"--data", PathInto(&Options::dataDir), "a folder"},
        {"--script", PathInto(&Options::scriptFile), "a file"},
        {"--record", PathInto(&Options::recordFile), "a file"},
        {"--audio-capture", PathInto(&Options::audioCaptureFile), "a file"},
        {"--sdk-config", PathInto(&Options::sdkConfigFile), "a file"},
        {"--analytics", PathInto(&Options::analyticsFile), "a file"},
        {"--frame-times", PathInto(&Options::frameTimesFile), "a file"},
        {"--opened-from-notification",
         [](Options& o, const std::string& v) {
             int id = 0;
             if (!ParseNumber(v, id)) return false;
             o.openedFromNotification = id;
             return true;
         },
         "a notification id"},
        {"--catalogue",
         [](Options& o, const std::string& v) {
             if (!engine::WebAddressProblem(v).empty()) return false;
             o.catalogueUrl = v;
             return true;
         },
         "an http or https address"},
    };
    return flags;
}

}  // namespace

std::string UsageText() {
    return "Usage: varnok [options]\n"
           "  --headless            run without a window at a fixed 60 frames per simulated second\n"
           "  --render              with --headless: also draw frames off-screen (for script shots)\n"
           "  --window WxH          window size in pixels (default 540x960, portrait)\n"
           "  --seconds S           quit after S seconds of simulated time\n"
           "  --seed N              seed the random generator (same seed, same input: same game)\n"
           "  --script FILE         play a script of timed actions (JSON Lines; see README)\n"
           "  --record FILE         write what the player does to FILE as a script that replays the run\n"
           "  --log FILE            also append the log to FILE\n"
           "  --prefs FILE          keep the preferences in FILE (default: in the user's data folder)\n"
           "  --data DIR            read scenes, templates and data assets from DIR\n"
           "                        (default: $VARNOK_DATA or the source tree's data/)\n"
           "  --audio-capture FILE  write what plays to FILE instead of a sound device\n"
           "  --clock ISO-8601      the device's wall clock at start\n"
           "  --sdk-config FILE     outside-SDK stand-in settings\n"
           "  --analytics FILE      write analytics events to FILE (JSON Lines)\n"
           "  --catalogue URL       fetch the cross-promotion catalogue from URL\n"
           "  --frame-times FILE    write each frame's simulation time in ms (no drawing) to FILE at the end\n"
           "  --opened-from-notification ID  start as if the player tapped local notification ID\n"
           "  --help                show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // The first error ends the loop, but what earlier flags stored stays in the result, so a
    // caller must look at error before it uses options. A value flag given twice keeps its last
    // value.
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--render") {
            o.render = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later on the line still gives an error,
            // which main reports ahead of the help text.
            o.help = true;
            continue;
        }
        const auto& flags = ValueFlags();
        // Names must match whole: "--seed=5" equals no entry and ends as an unknown option, since
        // a value is always the next argument.
        auto flag = std::find_if(flags.begin(), flags.end(), [&](const ValueFlag& f) { return arg == f.name; });
        if (flag == flags.end()) {
            result.error = "unknown option '" + arg + "'";
        } else if (i + 1 >= args.size()) {
            result.error = arg + " needs " + flag->expected;
        } else if (!flag->store(o, args[++i])) {
            // The ++i in the condition has moved i on to the value, so args[i] is the refused text
            // while arg is still the flag's name.
            result.error = arg + " needs " + flag->expected + ", not '" + engine::Excerpt(args[i]) + "'";
        }
    }
    return result;
}

}  // namespace varnok
