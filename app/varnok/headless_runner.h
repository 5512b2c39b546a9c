#pragma once

#include <csignal>
#include <optional>

namespace engine {
class World;
}

namespace varnok {

class FrameListener;
class ScriptPlayer;
class SimulationTimes;

// Runs the game without a window: every frame is 1/60 s of simulated time,
// stepped as fast as the machine allows, or the length a recording played
// as the script gives it.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // With `times`, each frame's simulation time is kept there.
    explicit HeadlessRunner(engine::World& world, SimulationTimes* times = nullptr) : world_(world), times_(times) {}
    // Told of every frame from the next Run on.
    void SetFrameListener(FrameListener* listener) { listener_ = listener; }
    // Boots scene 0 and runs for `seconds` of simulated time, until the app
    // quits, or until Stop(); a script's actions run before the frames they
    // fall on. Returns the number of frames run.
    long Run(std::optional<double> seconds, ScriptPlayer* script = nullptr);
    // Safe from a signal handler.
    void Stop() { stopRequested_ = 1; }

private:
    engine::World& world_;
    SimulationTimes* times_;
    FrameListener* listener_ = nullptr;
    volatile std::sig_atomic_t stopRequested_ = 0;
};

}  // namespace varnok
