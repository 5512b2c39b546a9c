#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace varnok {

// Where the time between the start of main() and the first frame shown in
// the window went, phase by phase, told in one log line when that frame is
// on screen ("Start-up: first frame shown after ..."). A maintainer reads it
// in any windowed run's log; bench/startup times whole launches.
class StartupTimeline {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartupTimeline(Clock::time_point start = Clock::now()) : start_(start), last_(start) {}
    // Ends the phase that ran since the previous mark (or the start).
    void Mark(std::string phase);
    // The whole time so far and each marked phase, in milliseconds.
    std::string Line() const;
    // Logs the line, once.
    void LogFirstFrame();
    bool done() const { return done_; }

private:
    struct Phase {
        std::string name;
        double milliseconds;
    };
    Clock::time_point start_;
    Clock::time_point last_;
    std::vector<Phase> phases_;
    bool done_ = false;
};

}  // namespace varnok
