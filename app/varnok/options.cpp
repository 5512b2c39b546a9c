#include "app/varnok/options.h"

#include <charconv>
#include <cmath>

namespace varnok {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText() {
    return "Usage: varnok [options]\n"
           "  --headless     run without a window at a fixed 60 frames per simulated second\n"
           "  --seconds S    quit after S seconds of simulated time\n"
           "  --seed N       seed the random generator (same seed, same input: same game)\n"
           "  --log FILE     also append the log to FILE\n"
           "  --prefs FILE   keep the preferences in FILE (default: in the user's data folder)\n"
           "  --data DIR     read scenes, templates and data assets from DIR (default: $VARNOK_DATA or the source tree's data/)\n"
           "  --help         show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--seconds") {
            if (!value(v)) break;
            double s = 0;
            if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0) {
                result.error = "--seconds needs a number of seconds, not '" + v + "'";
                break;
            }
            o.seconds = s;
        } else if (arg == "--seed") {
            if (!value(v)) break;
            unsigned seed = 0;
            if (!ParseNumber(v, seed)) {
                result.error = "--seed needs a whole number, not '" + v + "'";
                break;
            }
            o.seed = seed;
        } else if (arg == "--log") {
            if (!value(o.logFile)) break;
        } else if (arg == "--prefs") {
            if (!value(o.prefsFile)) break;
        } else if (arg == "--data") {
            if (!value(o.dataDir)) break;
        } else {
            result.error = "unknown option '" + arg + "'";
            break;
        }
    }
    return result;
}

}  // namespace varnok
