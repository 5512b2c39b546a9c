#pragma once

#include <functional>
#include <optional>

#include "app/varnok/options.h"
#include "engine/device/event_pump.h"

namespace engine {
class World;
}

namespace varnok {

class FrameListener;
class ScriptPlayer;
class SimulationTimes;
class StartupTimeline;

// Runs the game in a resizable window (in a browser: the page's canvas) at
// the display's pace, on the host's frame loop (engine/platform/main_loop.h):
// the engine's event pump turns the platform's events into input (a mouse
// drag stands in for one finger) and lifecycle notifications, and every
// frame is drawn but the boot frame, which runs before the window opens.
// Frames are drawn straight into the window, or kept to read back when the
// script takes shots. A scripted run steps fixed 1/60 s frames and takes no
// pointer input, so it plays exactly as it does headless.
class WindowRunner {
public:
    // `timeline`, when given, is told of the window, the boot scene and the
    // first frame, and logs its line once that frame is shown.
    // With `times`, each frame's simulation time is kept there.
    WindowRunner(engine::World& world, const Options& options, StartupTimeline* timeline = nullptr,
                 SimulationTimes* times = nullptr)
        : world_(world), options_(options), pump_(world), timeline_(timeline), times_(times) {}
    // Boots scene 0, runs its one frame, opens the window and runs until the
    // window closes, the app quits or `seconds` of unscaled time have
    // passed; then `stopped` runs. On the desktop Run returns after that, in
    // a browser at once: the runner, the world and the script must outlive
    // the run, for instance by `stopped` owning them.
    void Run(std::optional<double> seconds, ScriptPlayer* script, std::function<void()> stopped);
    // Told of every frame from the next Run on.
    void SetFrameListener(FrameListener* listener) { listener_ = listener; }
    // Called with n for each press of function key Fn.
    void SetFunctionKeyHandler(std::function<void(int n)> handler) { pump_.SetFunctionKeyHandler(std::move(handler)); }
    // Frames run so far, the boot frame included.
    long frames() const { return frames_; }
    // Frames drawn so far: all but the boot frame once the window is open.
    long framesDrawn() const { return opened_ ? frames_ - 1 : 0; }
    // Whether the run had to stop because no window could be opened.
    bool windowFailed() const { return openFailed_; }

private:
    engine::World& world_;
    const Options& options_;
    engine::EventPump pump_;
    StartupTimeline* timeline_;
    SimulationTimes* times_;
    FrameListener* listener_ = nullptr;
    bool opened_ = false;
    bool openFailed_ = false;
    long frames_ = 0;
    double lastSeconds_ = 0;
    // Unscaled seconds stepped so far.
    double elapsed_ = 0;

    bool Open(const ScriptPlayer* script);
    // One pass of the loop; false once the run is over.
    bool Frame(std::optional<double> seconds, ScriptPlayer* script);
};

}  // namespace varnok
