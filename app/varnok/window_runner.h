#pragma once

#include <optional>

#include "app/varnok/options.h"

namespace engine {
class World;
}

namespace varnok {

class ScriptPlayer;

// Runs the game in a resizable window at the display's pace: SDL events
// become input (a mouse drag stands in for one finger) and lifecycle
// notifications, and every frame is drawn. A scripted run steps fixed 1/60 s
// frames and takes no pointer input, so it plays exactly as it does headless.
class WindowRunner {
public:
    WindowRunner(engine::World& world, const Options& options) : world_(world), options_(options) {}
    // False when no window could be opened.
    bool Open();
    // Boots scene 0 and runs until the window closes, the app quits or
    // `seconds` of unscaled time have passed. Returns the number of frames run.
    long Run(std::optional<double> seconds, ScriptPlayer* script = nullptr);

private:
    void Pump(bool pointerInput);

    engine::World& world_;
    const Options& options_;
};

}  // namespace varnok
