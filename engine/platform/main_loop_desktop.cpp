/*
 * Runs frames back to back without waiting, so any pacing must come from `frame`.
 */
#include "engine/platform/main_loop.h"

namespace engine {

void RunMainLoop(std::function<bool()> frame, std::function<void()> stopped) {
    while (frame()) {
    }
    stopped();
}

}  // namespace engine
