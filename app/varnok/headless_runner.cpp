/*
 * Boots the first scene and steps the world in a loop with no waiting between frames. Each round
 * lets the script act, tells the listener, steps the world directly or through the timing object,
 * and tells the listener again. Time is counted by frame number normally, and by summed frame
 * lengths when a recording supplies them.
 */
#include "app/varnok/headless_runner.h"

#include <cmath>

#include "app/scenes/scenes.h"
#include "app/varnok/frame_listener.h"
#include "app/varnok/script_player.h"
#include "app/varnok/simulation_times.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/application_lifecycle.h"

namespace varnok {

long HeadlessRunner::Run(std::optional<double> seconds, ScriptPlayer* script) {
    world_.LoadSceneImmediate(kBootSceneIndex);
    auto& life = world_.GetSystem<engine::ApplicationLifecycle>();
    // A recording's frames have their own lengths: time is counted by them.
    const bool recorded = script && script->hasRecordedSteps();
    // Rounded because the float frame length is not exact: 2 seconds has to give 120 frames, not
    // 119. The value -1 means no frame limit.
    const long frames = seconds && !recorded ? std::lround(*seconds / kFrameSeconds) : -1;
    long run = 0;
    double elapsed = 0.0;
    while ((frames < 0 || run < frames) && !(recorded && seconds && elapsed >= *seconds) && !stopRequested_ &&
           !life.quitting()) {
        if (script) script->Tick(recorded ? elapsed : static_cast<double>(run) * kFrameSeconds, run);
        // The script may have just quit the app; leaving here means no further frame is stepped,
        // reported or counted.
        if (life.quitting()) break;
        // A frame for which the recording has no length falls back to 1/60 s.
        const float step = recorded ? script->RecordedStep(run).value_or(kFrameSeconds) : kFrameSeconds;
        if (listener_) listener_->BeforeStep(step);
        if (times_) {
            times_->Step(world_, step);
        } else {
            world_.Step(step);
        }
        if (listener_) listener_->AfterStep();
        elapsed += step;
        ++run;
    }
    return run;
}

}  // namespace varnok
