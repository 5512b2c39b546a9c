#pragma once

#include <optional>

#include "app/varnok/options.h"
#include "engine/platform/event_pump.h"

namespace engine {
class World;
}

namespace varnok {

class ScriptPlayer;
class StartupTimeline;

// Runs the game in a resizable window at the display's pace: the engine's
// event pump turns the platform's events into input (a mouse drag stands in
// for one finger) and lifecycle notifications, and every frame is drawn but
// the boot frame, which runs before the window opens. A scripted run steps
// fixed 1/60 s frames and takes no pointer input, so it plays exactly as it
// does headless.
class WindowRunner {
public:
    // `timeline`, when given, is told of the window, the boot scene and the
    // first frame, and logs its line once that frame is shown.
    WindowRunner(engine::World& world, const Options& options, StartupTimeline* timeline = nullptr)
        : world_(world), options_(options), pump_(world), timeline_(timeline) {}
    // Boots scene 0, runs its one frame, opens the window and runs until the
    // window closes, the app quits or `seconds` of unscaled time have
    // passed. Returns the number of frames run.
    long Run(std::optional<double> seconds, ScriptPlayer* script = nullptr);
    // Whether the run had to stop because no window could be opened.
    bool windowFailed() const { return openFailed_; }

private:
    engine::World& world_;
    const Options& options_;
    engine::EventPump pump_;
    StartupTimeline* timeline_;
    bool opened_ = false;
    bool openFailed_ = false;

    bool Open();
};

}  // namespace varnok
