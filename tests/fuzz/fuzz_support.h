#pragma once

// What every fuzz target shares: the log is counted, not printed, and a
// broken promise stops the run with a crash libFuzzer keeps as a finding.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

// Whether an error line reports a partial load (the file went on without a
// part) rather than a rejection.
using PartialLine = bool (*)(std::string_view line);

inline bool EndsWith(std::string_view line, std::string_view end) {
    return line.size() >= end.size() && line.substr(line.size() - end.size()) == end;
}

// A field left empty for a template that cannot be loaded.
inline bool EmptiedField(std::string_view line) { return EndsWith(line, " goes on without it)"); }

// Counts error lines, partial ones apart.
class CountingSink : public engine::LogSink {
public:
    explicit CountingSink(PartialLine partial) : partial_(partial) {}
    void Write(engine::LogKind kind, std::string_view line) override {
        if (kind != engine::LogKind::Error) return;
        ++(partial_ && partial_(line) ? partials : errors);
    }
    int errors = 0;
    int partials = 0;

private:
    PartialLine partial_;
};

// Installs the sink once per process; Take() gives what was counted since the last Take.
class LogCount {
public:
    explicit LogCount(PartialLine partial = nullptr) {
        engine::Log::SetConsoleEnabled(false);
        auto owned = std::make_unique<CountingSink>(partial);
        sink_ = owned.get();
        engine::Log::AddSink(std::move(owned));
    }
    struct Counts {
        int errors;
        int partials;
    };
    Counts Take() {
        const Counts out{sink_->errors, sink_->partials};
        sink_->errors = sink_->partials = 0;
        return out;
    }

private:
    CountingSink* sink_;
};

inline void Check(bool promise) {
    if (!promise) __builtin_trap();
}

}  // namespace fuzz
