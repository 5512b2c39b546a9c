#include "engine/platform/main_loop.h"

#include <emscripten.h>

#include <utility>

namespace engine {
namespace {

std::function<bool()> runningFrame;
std::function<void()> runningStopped;

void AnimationFrame() {
    if (runningFrame()) return;
    emscripten_cancel_main_loop();
    // Moved out first: `stopped` may own what the loop's functions refer to,
    // and is released only once it has returned.
    const auto frame = std::move(runningFrame);
    const auto stopped = std::move(runningStopped);
    stopped();
}

}  // namespace

void RunMainLoop(std::function<bool()> frame, std::function<void()> stopped) {
    runningFrame = std::move(frame);
    runningStopped = std::move(stopped);
    // 0 frames a second: the browser's animation frame sets the pace. Not an
    // endless loop: the caller returns, and so may main().
    emscripten_set_main_loop(AnimationFrame, 0, false);
}

}  // namespace engine
