/*
 * Splits the time since start_ into named phases. Mark stores the time since last_ and then moves
 * last_ on, so the phases add up to the total that Line prints.
 */
#include "app/varnok/startup_timeline.h"

#include <cmath>

#include "engine/core/log.h"

namespace varnok {

namespace {

// Each figure is rounded by itself: two phases of 10.4 ms print as 10 ms each beside a total of 21
// ms.
std::string Milliseconds(double ms) { return std::to_string(static_cast<long>(std::lround(ms))) + " ms"; }

double Between(StartupTimeline::Clock::time_point from, StartupTimeline::Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

void StartupTimeline::Mark(std::string phase) {
    const Clock::time_point now = Clock::now();
    phases_.push_back({std::move(phase), Between(last_, now)});
    last_ = now;
}

std::string StartupTimeline::Line() const {
    std::string line = "Start-up: first frame shown after " + Milliseconds(Between(start_, last_));
    for (std::size_t i = 0; i < phases_.size(); ++i) {
        line += (i == 0 ? " (" : ", ") + phases_[i].name + " " + Milliseconds(phases_[i].milliseconds);
    }
    return phases_.empty() ? line : line + ")";
}

void StartupTimeline::LogFirstFrame() {
    if (done_) return;
    done_ = true;
    engine::Log::Info(Line());
}

}  // namespace varnok
