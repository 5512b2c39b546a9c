#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace varnok {

// One timed action of a play script (JSON Lines, one action per line).
// A recording (recording_writer.h) adds the input as it reached the input
// system, each line keyed to the frame it came before instead of a time:
//   {"recording": {...}}                          what the recorded run started from (first line)
//   {"frame": 12, "step": 0.0166}                 frame 12 steps this many seconds
//   {"frame": 12, "mouse": [x, y], "buttons": 1}  the mouse, pixels from the bottom-left
//   {"frame": 12, "touch": 2, "at": [x, y], "phase": "down"}   (or "up", "cancel")
//   {"frame": 12, "key": "Return"}   {"frame": 12, "text": "ab"}   {"frame": 12, "screen": [w, h]}
//   {"frame": 12, "app": "pause"}
struct ScriptAction {
    enum class Kind { Tap, Drag, Call, App, Shot, Dump, Recording, Step, Mouse, Touch, Key, Text, Screen };
    Kind kind = Kind::Tap;
    double time = 0.0;  // seconds of unscaled time since start
    // Set on recorded lines: the frame before which the action runs.
    std::optional<long> frame;
    int line = 0;
    // Tap: object; Call: "Type.Method"; App: pause/resume/quit; Shot, Dump:
    // file; Touch: down/up/cancel; Key: Backspace/Return/Escape; Text: the text.
    std::string target;
    // Drag: normalised screen points (0..1, y down) and its length in seconds.
    // Mouse, Touch: the point in pixels in fromX, fromY.
    float fromX = 0, fromY = 0, toX = 0, toY = 0;
    // Drag: its length; Step: the frame's length.
    double seconds = 0.0;
    int finger = 0;              // Touch
    int buttons = 0;             // Mouse
    int width = 0, height = 0;   // Screen
    // Call: the optional argument; Recording: the whole header.
    std::optional<nlohmann::json> arg;

    bool recorded() const { return frame.has_value(); }
};

// Reads a script; a line that cannot be understood is logged as one error
// line naming the file and line and is left out. Actions keep file order.
std::vector<ScriptAction> ParseScript(const std::string& text, const std::string& fileName);
std::vector<ScriptAction> LoadScript(const std::string& path);

}  // namespace varnok
