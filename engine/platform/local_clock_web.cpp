#include <emscripten/emscripten.h>

#include <cmath>

#include "engine/platform/local_clock.h"

namespace engine {

namespace {

// getTimezoneOffset is UTC minus local time, in minutes.
EM_JS(double, BrowserLocalSeconds, (), {
    var now = new Date();
    return Math.floor(now.getTime() / 1000) - now.getTimezoneOffset() * 60;
});

}  // namespace

std::int64_t LocalSecondsNow() { return static_cast<std::int64_t>(std::floor(BrowserLocalSeconds())); }

}  // namespace engine
