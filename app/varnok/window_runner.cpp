#include "app/varnok/window_runner.h"

#include <chrono>

#include "app/scenes/scenes.h"
#include "app/varnok/script_player.h"
#include "app/varnok/startup_timeline.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/application_lifecycle.h"
#include "engine/render/render_system.h"

namespace varnok {

namespace {
constexpr double kScriptFrameSeconds = 1.0 / 60.0;
}  // namespace

bool WindowRunner::Open() {
    const bool opened =
        world_.GetSystem<engine::RenderSystem>().OpenWindow("Varnok", options_.windowWidth, options_.windowHeight);
    if (timeline_) timeline_->Mark("window and GL");
    return opened;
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
        // The boot scene only hands over to the game's first scene, whose
        // components start at the beginning of the next frame: that frame is
        // the first one that shows the game.
        const bool inBootScene = world_.activeSceneIndex() == kBootSceneIndex;
        world_.Step(static_cast<float>(fixed ? kScriptFrameSeconds : delta));
        if (timeline_ && !timeline_->done()) {
            timeline_->Mark(inBootScene ? "boot frame" : "first game frame");
            if (!inBootScene) timeline_->LogFirstFrame();
        }
        ++frames;
    }
    return frames;
}

}  // namespace varnok
