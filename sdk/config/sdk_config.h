#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

// The outside-SDK stand-ins' settings file: one JSON object with a section
// per stand-in, so a run or a test can force each outcome, e.g.
//   {"services": {"dependencyStatus": "UnavailableMissing", "checkLatency": 0.2}}
class SdkConfig {
public:
    // Replaces the settings with those of `file`. No file (empty name), or one
    // that cannot be read or is not a JSON object, leaves every stand-in on its
    // defaults; the last two say so in the log.
    static void Load(const std::string& file);
    // The section named `name`; an empty object when there is none.
    static const nlohmann::json& Section(const std::string& name);
};

}  // namespace sdk
