#pragma once

#include <csignal>
#include <optional>

namespace engine {
class World;
}

namespace varnok {

class ScriptPlayer;

// Runs the game without a window: every frame is 1/60 s of simulated time,
// stepped as fast as the machine allows.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessRunner(engine::World& world) : world_(world) {}
    // Boots scene 0 and runs for `seconds` of simulated time, until the app
    // quits, or until Stop(); a script's actions run before the frames they
    // fall on. Returns the number of frames run.
    long Run(std::optional<double> seconds, ScriptPlayer* script = nullptr);
    // Safe from a signal handler.
    void Stop() { stopRequested_ = 1; }

private:
    engine::World& world_;
    volatile std::sig_atomic_t stopRequested_ = 0;
};

}  // namespace varnok
