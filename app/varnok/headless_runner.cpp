#include "app/varnok/headless_runner.h"

#include <cmath>

#include "app/varnok/scenes.h"
#include "engine/core/world.h"

namespace varnok {

long HeadlessRunner::Run(std::optional<double> seconds) {
    world_.LoadSceneImmediate(kBootSceneIndex);
    const long frames = seconds ? std::lround(*seconds / kFrameSeconds) : -1;
    long run = 0;
    while ((frames < 0 || run < frames) && !stopRequested_) {
        world_.Step(kFrameSeconds);
        ++run;
    }
    world_.NotifyApplicationQuit();
    return run;
}

}  // namespace varnok
