#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace varnok {

// One timed action of a play script (JSON Lines, one action per line).
struct ScriptAction {
    enum class Kind { Tap, Drag, Call, App, Shot, Dump };
    Kind kind = Kind::Tap;
    double time = 0.0;  // seconds of unscaled time since start
    int line = 0;
    // Tap: object; Call: "Type.Method"; App: pause/resume/quit; Shot, Dump: file.
    std::string target;
    // Drag: normalised screen points (0..1, y down) and its length in seconds.
    float fromX = 0, fromY = 0, toX = 0, toY = 0;
    double seconds = 0.0;
    std::optional<nlohmann::json> arg;  // Call: the optional argument
};

// Reads a script; a line that cannot be understood is logged as one error
// line naming the file and line and is left out. Actions keep file order.
std::vector<ScriptAction> ParseScript(const std::string& text, const std::string& fileName);
std::vector<ScriptAction> LoadScript(const std::string& path);

}  // namespace varnok
