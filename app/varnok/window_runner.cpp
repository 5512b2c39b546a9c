#include "app/varnok/window_runner.h"

#include <chrono>
#include <utility>

#include "app/scenes/scenes.h"
#include "app/varnok/frame_listener.h"
#include "app/varnok/script_player.h"
#include "app/varnok/simulation_times.h"
#include "app/varnok/startup_timeline.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/application_lifecycle.h"
#include "engine/platform/main_loop.h"
#include "engine/render/render_system.h"

namespace varnok {

namespace {
constexpr double kScriptFrameSeconds = 1.0 / 60.0;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool WindowRunner::Open(const ScriptPlayer* script) {
    // Frames go straight to the window unless a script's shots read them back.
    const auto frames = script && script->TakesShots() ? engine::WindowFrames::Kept : engine::WindowFrames::Direct;
    opened_ = world_.GetSystem<engine::RenderSystem>().OpenWindow("Varnok", options_.windowWidth,
                                                                  options_.windowHeight, 0, frames);
    openFailed_ = !opened_;
    if (timeline_) timeline_->Mark("window and GL");
    if (opened_) engine::Log::Info("Varnok starting in a window");
    return opened_;
}

void WindowRunner::Run(std::optional<double> seconds, ScriptPlayer* script, std::function<void()> stopped) {
    world_.LoadSceneImmediate(kBootSceneIndex);
    if (timeline_) timeline_->Mark("boot scene");
    lastSeconds_ = SteadySeconds();
    engine::RunMainLoop([this, seconds, script] { return Frame(seconds, script); }, std::move(stopped));
}

bool WindowRunner::Frame(std::optional<double> seconds, ScriptPlayer* script) {
    auto& life = world_.GetSystem<engine::ApplicationLifecycle>();
    if (life.quitting() || (seconds && engine::Time::unscaledTime >= *seconds)) return false;
    const bool driven = script && script->drivesInput();
    const bool recorded = script && script->hasRecordedSteps();
    pump_.Poll(!driven);
    if (script) script->Tick(recorded || !driven ? elapsed_ : static_cast<double>(frames_) * kScriptFrameSeconds, frames_);
    if (life.quitting()) return false;
    const double now = SteadySeconds();
    const double delta = now - lastSeconds_;
    lastSeconds_ = now;
    // The first frame has nothing before it to measure: count it as one display frame.
    const bool fixed = driven || frames_ == 0;
    auto step = static_cast<float>(fixed ? kScriptFrameSeconds : delta);
    if (recorded) step = script->RecordedStep(frames_).value_or(step);
    if (listener_) listener_->BeforeStep(step);
    if (times_) {
        times_->Step(world_, step);
    } else {
        world_.Step(step);
    }
    if (listener_) listener_->AfterStep();
    elapsed_ += step;
    ++frames_;
    if (!opened_) {
        // The boot frame runs with no window: the boot scene only hands
        // over to the game's first scene, which is built at the end of
        // that frame and starts at the beginning of the next, so drawn it
        // would show that scene unstarted. The next frame is the first
        // that shows the game, and the first one drawn.
        if (timeline_) timeline_->Mark("boot frame");
        return Open(script);
    }
    if (timeline_ && !timeline_->done()) {
        timeline_->Mark("first game frame");
        timeline_->LogFirstFrame();
    }
    return true;
}

}  // namespace varnok
