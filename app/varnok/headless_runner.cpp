#include "app/varnok/headless_runner.h"

#include <cmath>

#include "app/scenes/scenes.h"
#include "app/varnok/script_player.h"
#include "app/varnok/simulation_times.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/application_lifecycle.h"

namespace varnok {

long HeadlessRunner::Run(std::optional<double> seconds, ScriptPlayer* script) {
    world_.LoadSceneImmediate(kBootSceneIndex);
    auto& life = world_.GetSystem<engine::ApplicationLifecycle>();
    const long frames = seconds ? std::lround(*seconds / kFrameSeconds) : -1;
    long run = 0;
    while ((frames < 0 || run < frames) && !stopRequested_ && !life.quitting()) {
        if (script) script->Tick(static_cast<double>(run) * kFrameSeconds);
        if (life.quitting()) break;
        if (times_) {
            times_->Step(world_, kFrameSeconds);
        } else {
            world_.Step(kFrameSeconds);
        }
        ++run;
    }
    return run;
}

}  // namespace varnok
