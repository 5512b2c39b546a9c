#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "app/varnok/options.h"

namespace varnok {

// Starts the replay of a recording where the recorded run started: its
// seed, clock, window size, outside-SDK settings and notification, wherever
// the command line names none, and its stored progress. Without --prefs the
// replay keeps its progress in a scratch folder of its own, removed at the
// end, so replaying never touches the player's; a store given with --prefs
// gets the recorded values only when it is empty (a store that holds
// progress is never written over; one line says the replay plays on it).
class ReplayStart {
public:
    // The recording's first line, when `scriptFile` is a recording. Read
    // before the log is opened, so it says nothing itself: the script reader
    // reports what is wrong with the file.
    static std::optional<ReplayStart> Read(const std::string& scriptFile);

    ReplayStart(ReplayStart&& other) noexcept;
    ReplayStart& operator=(ReplayStart&&) = delete;
    ~ReplayStart();

    // Before the run is prepared.
    void Adjust(Options& options);
    // After the store was opened: the recorded progress into it, and one
    // line each when the data folder or the program differs from the
    // recorded run's (the replay goes on).
    void Apply(const std::string& dataHash) const;

private:
    explicit ReplayStart(nlohmann::json start, std::string file) : start_(std::move(start)), file_(std::move(file)) {}

    nlohmann::json start_;
    std::string file_;
    std::string scratch_;  // the scratch folder, when this made one
    bool storeGiven_ = false;
};

}  // namespace varnok
