#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace varnok {

// The game's own CPU time, frame by frame: a World::Step less the drawing at
// its end, so a run drawn in a browser compares with one run headless.
class SimulationTimes {
public:
    // Steps `world` by `delta` seconds and keeps the frame's time.
    void Step(engine::World& world, float delta);

    // Milliseconds per frame, in frame order.
    const std::vector<float>& milliseconds() const { return milliseconds_; }
    // {"frames": N, "simulationMs": [...]} with three decimals.
    std::string ToJson() const;
    // Writes ToJson() to `file`; false and an error line when it cannot.
    bool Write(const std::string& file) const;

private:
    std::vector<float> milliseconds_;
};

}  // namespace varnok
