#include "app/varnok/window_runner.h"

#include <chrono>

#include "app/scenes/scenes.h"
#include "app/varnok/script_player.h"
#include "app/varnok/startup_timeline.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/application_lifecycle.h"
#include "engine/render/render_system.h"

namespace varnok {

namespace {
constexpr double kScriptFrameSeconds = 1.0 / 60.0;
}  // namespace

bool WindowRunner::Open() {
    opened_ = world_.GetSystem<engine::RenderSystem>().OpenWindow("Varnok", options_.windowWidth, options_.windowHeight);
    openFailed_ = !opened_;
    if (timeline_) timeline_->Mark("window and GL");
    if (opened_) engine::Log::Info("Varnok starting in a window");
    return opened_;
}

long WindowRunner::Run(std::optional<double> seconds, ScriptPlayer* script) {
    world_.LoadSceneImmediate(kBootSceneIndex);
    if (timeline_) timeline_->Mark("boot scene");
    auto& life = world_.GetSystem<engine::ApplicationLifecycle>();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    long frames = 0;
    while (!life.quitting() && !(seconds && engine::Time::unscaledTime >= *seconds)) {
        pump_.Poll(script == nullptr);
        if (script) script->Tick(static_cast<double>(frames) * kScriptFrameSeconds);
        if (life.quitting()) break;
        const Clock::time_point now = Clock::now();
        const double delta = std::chrono::duration<double>(now - last).count();
        last = now;
        // The first frame has nothing before it to measure: count it as one display frame.
        const bool fixed = script != nullptr || frames == 0;
        world_.Step(static_cast<float>(fixed ? kScriptFrameSeconds : delta));
        ++frames;
        if (!opened_) {
            // The boot frame runs with no window: the boot scene only hands
            // over to the game's first scene, which is built at the end of
            // that frame and starts at the beginning of the next, so drawn it
            // would show that scene unstarted. The next frame is the first
            // that shows the game, and the first one drawn.
            if (timeline_) timeline_->Mark("boot frame");
            if (!Open()) break;
        } else if (timeline_ && !timeline_->done()) {
            timeline_->Mark("first game frame");
            timeline_->LogFirstFrame();
        }
    }
    return frames;
}

}  // namespace varnok
