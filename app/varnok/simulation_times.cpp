/*
 * Measures how long each world step takes without its drawing and keeps the results in a list that
 * can be written out as JSON.
 */
#include "app/varnok/simulation_times.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace varnok {

void SimulationTimes::Step(engine::World& world, float delta) {
    const auto started = std::chrono::steady_clock::now();
    world.Step(delta);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Read after the step, so that it belongs to the frame just timed. A step of 0.020 s with
    // 0.0125 s of drawing is kept as 7.5 ms; the clamp stops a larger drawing time from giving a
    // negative result.
    const double drawing = world.GetSystem<engine::RenderSystem>().lastDrawSeconds();
    milliseconds_.push_back(static_cast<float>(std::max(0.0, seconds - drawing) * 1000.0));
}

std::string SimulationTimes::ToJson() const {
    std::string text = "{\"frames\": " + std::to_string(milliseconds_.size()) + ", \"simulationMs\": [";
    char number[32];
    for (std::size_t i = 0; i < milliseconds_.size(); ++i) {
        std::snprintf(number, sizeof number, i ? ",%.3f" : "%.3f", static_cast<double>(milliseconds_[i]));
        text += number;
    }
    return text + "]}";
}

bool SimulationTimes::Write(const std::string& file) const {
    std::ofstream out(file);
    // A file that failed to open also fails this write, so one test covers both.
    if (!(out << ToJson() << '\n')) {
        engine::Log::Error("Frame times: cannot write " + file);
        return false;
    }
    return true;
}

}  // namespace varnok
