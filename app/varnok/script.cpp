/*
 * Turns the text of a play script into a list of actions, one for each usable line. LoadScript
 * fetches the text and ParseScript splits it, hands each parsed line to ReadAction, and logs and
 * drops the lines that fail. ReadAction passes lines with a frame number to ReadRecordedInput
 * first and tries the general actions afterwards. Both report a fault as a text, with an empty one
 * for success. CheckRecordedFrames then looks over the kept actions as a whole; it only logs and
 * changes nothing.
 */
#include "app/varnok/script.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/core/log.h"
#include "engine/serialize/data_file.h"

namespace varnok {

namespace {

using json = engine::Json;

// x and y are written only after the whole value has passed, so a failure leaves them as they
// were. No range is checked, since drags use normalised points and mouse and touch use pixels.
bool ReadPoint(const json& value, float& x, float& y) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    x = value[0].get<float>();
    y = value[1].get<float>();
    return true;
}

// Reads 64 bits before narrowing, so 3000000000 is refused instead of wrapping to some other int.
// `out` is untouched on failure, and 2.0 is refused because it is not an integer in JSON.
bool ReadInt(const json& value, int& out, int least) {
    if (!value.is_number_integer()) return false;
    const auto v = value.get<std::int64_t>();
    if (v < least || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// The input-system lines of a recording (see script.h).
std::string ReadRecordedInput(const json& j, ScriptAction& action) {
    // The first key found in this order decides the kind: a line with both "step" and "mouse" is
    // read as a step and its mouse part is ignored.
    if (j.contains("step")) {
        action.kind = ScriptAction::Kind::Step;
        const json& step = j["step"];
        // Both limits are allowed, so 0 and 3600 pass while -0.1 and 3600.5 do not.
        if (!step.is_number() || !(step.get<double>() >= 0) || step.get<double>() > 3600) {
            return "\"step\" expects a frame's length in seconds, a number from 0 to 3600";
        }
        action.seconds = step.get<double>();
        return "";
    }
    if (j.contains("mouse")) {
        action.kind = ScriptAction::Kind::Mouse;
        // A missing "buttons" counts as 0, meaning none held, but one that is present must be a
        // whole number.
        if (!ReadPoint(j["mouse"], action.fromX, action.fromY) || !ReadInt(j.value("buttons", json(0)), action.buttons, 0)) {
            return "\"mouse\" expects [x, y] in pixels and \"buttons\", a whole number >= 0";
        }
        return "";
    }
    if (j.contains("touch")) {
        action.kind = ScriptAction::Kind::Touch;
        // A missing phase or one that is not a text becomes empty, which the check below refuses
        // like any unknown word.
        action.target = j.value("phase", json()).is_string() ? j["phase"].get<std::string>() : std::string();
        const bool cancel = action.target == "cancel";
        // A cancel needs no point. Its "at" is not read even when given, so fromX and fromY keep
        // their defaults.
        if (!ReadInt(j["touch"], action.finger, 0) ||
            (action.target != "down" && action.target != "up" && !cancel) ||
            (!cancel && !ReadPoint(j.value("at", json()), action.fromX, action.fromY))) {
            return "\"touch\" expects a finger id, \"phase\": \"down\", \"up\" or \"cancel\" and \"at\": [x, y] in pixels";
        }
        return "";
    }
    if (j.contains("key")) {
        action.kind = ScriptAction::Kind::Key;
        action.target = j["key"].is_string() ? j["key"].get<std::string>() : std::string();
        if (action.target != "Backspace" && action.target != "Return" && action.target != "Escape") {
            return "\"key\" expects \"Backspace\", \"Return\" or \"Escape\"";
        }
        return "";
    }
    if (j.contains("text")) {
        action.kind = ScriptAction::Kind::Text;
        if (!j["text"].is_string()) return "\"text\" expects a text";
        action.target = j["text"].get<std::string>();
        return "";
    }
    if (j.contains("screen")) {
        action.kind = ScriptAction::Kind::Screen;
        const json& size = j["screen"];
        if (!size.is_array() || size.size() != 2 || !ReadInt(size[0], action.width, 1) || !ReadInt(size[1], action.height, 1)) {
            return "\"screen\" expects [width, height] in pixels, both above 0";
        }
        return "";
    }
    // No key matched, and kind still holds its default, Tap. ReadAction tells this case from a
    // successful read by that alone, so every branch above has to set another kind.
    return {};
}

// Fills `action` from one parsed line; returns what was wrong, or "" when fine.
std::string ReadAction(const json& j, ScriptAction& action) {
    if (!j.is_object()) return "expected an object";
    // Tested before "frame" and "t" because the header needs neither. Its frame stays unset, so
    // recorded() is false and CheckRecordedFrames does not count it among the input lines.
    if (j.contains("recording")) {
        if (!j["recording"].is_object()) return "\"recording\" expects an object";
        action.kind = ScriptAction::Kind::Recording;
        action.arg = j["recording"];
        return "";
    }
    if (j.contains("frame")) {
        const json& frame = j["frame"];
        // The upper limit keeps the cast to long exact even where long has only 32 bits.
        if (!frame.is_number_integer() || frame.get<std::int64_t>() < 0 ||
            frame.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            return "expected \"frame\": a frame number >= 0";
        }
        action.frame = static_cast<long>(frame.get<std::int64_t>());
        const std::string problem = ReadRecordedInput(j, action);
        // Falls through only when no input key was found. The frame is already set then, so a line
        // such as {"frame": 12, "app": "pause"} is read below and still counts as recorded.
        if (!problem.empty() || action.kind != ScriptAction::Kind::Tap) return problem;
    } else if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0) {
        return "expected \"t\": seconds since start, a number >= 0";
    }
    // Matters for lines with a frame, where "t" is optional and was not checked: a negative one
    // becomes 0. Without a frame, negative times were refused above.
    if (j.contains("t") && j["t"].is_number()) action.time = std::max(0.0, j["t"].get<double>());
    // Call only for a key known to be present, as [] on a const object must not be given a missing
    // one. A value that is not a text gives an empty string, so callers need one check for both
    // faults.
    auto text = [&](const char* key) -> std::string {
        return j[key].is_string() ? j[key].get<std::string>() : std::string();
    };
    if (j.contains("tap")) {
        action.kind = ScriptAction::Kind::Tap;
        action.target = text("tap");
        return action.target.empty() ? "\"tap\" expects an object name or path" : "";
    }
    if (j.contains("drag")) {
        action.kind = ScriptAction::Kind::Drag;
        const json& d = j["drag"];
        // is_object has to come first because value() throws on anything else. A missing "from" or
        // "to" arrives as null, which ReadPoint refuses.
        if (!d.is_object() || !ReadPoint(d.value("from", json()), action.fromX, action.fromY) ||
            !ReadPoint(d.value("to", json()), action.toX, action.toY)) {
            return "\"drag\" expects {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}";
        }
        // Left out, the length is 0, and ScriptPlayer then finishes the drag the first time it
        // continues the gesture.
        const json seconds = d.value("seconds", json(0.0));
        if (!seconds.is_number() || seconds.get<double>() < 0) return "\"drag\" seconds must be a number >= 0";
        action.seconds = seconds.get<double>();
        return "";
    }
    if (j.contains("call")) {
        action.kind = ScriptAction::Kind::Call;
        action.target = text("call");
        // Only the dot is checked here, not whether such a type or method exists.
        if (action.target.find('.') == std::string::npos) return "\"call\" expects \"Type.Method\"";
        if (j.contains("arg")) action.arg = j["arg"];
        return "";
    }
    if (j.contains("app")) {
        action.kind = ScriptAction::Kind::App;
        action.target = text("app");
        if (action.target != "pause" && action.target != "resume" && action.target != "quit") {
            return "\"app\" expects \"pause\", \"resume\" or \"quit\"";
        }
        return "";
    }
    for (auto [key, kind] : {std::pair{"shot", ScriptAction::Kind::Shot}, std::pair{"dump", ScriptAction::Kind::Dump}}) {
        if (j.contains(key)) {
            action.kind = kind;
            action.target = text(key);
            return action.target.empty() ? std::string("\"") + key + "\" expects a file name" : "";
        }
    }
    return action.recorded() ? "expected one of step, mouse, touch, key, text, screen, app, tap, drag, call, shot, dump"
                             : "expected one of tap, drag, call, app, shot, dump";
}

// One line per fault in a recording's frame order: a frame named after a
// later one, a second length for one frame, frames with no length, and a
// recording whose first frames were not kept.
void CheckRecordedFrames(const std::vector<ScriptAction>& actions, const std::string& fileName) {
    const auto where = [&](const ScriptAction& a) { return "Script " + fileName + ":" + std::to_string(a.line) + ": "; };
    // `latest` follows all recorded lines, `lastStep` only the accepted lengths. Both start at -1
    // because frame 0 is valid.
    long latest = -1;
    long lastStep = -1;
    // Only a recording (a script with its first line) is missing what it does not start with.
    bool first = std::any_of(actions.begin(), actions.end(),
                             [](const ScriptAction& a) { return a.kind == ScriptAction::Kind::Recording; });
    for (const ScriptAction& action : actions) {
        if (!action.recorded()) continue;
        const long frame = *action.frame;
        // With a header present, a first recorded line at frame 300 warns, while one at frame 0
        // does not.
        if (first && frame > 0) {
            engine::Log::Warning("Script " + fileName + ": the recording holds input from frame " + std::to_string(frame) +
                                 " on; what came before was not kept, so the replay may part from the recorded game");
        }
        first = false;
        const bool step = action.kind == ScriptAction::Kind::Step;
        // Equal frames are fine, since one frame can hold several lines. After 12, 12, a line for
        // 10 is reported and `latest` stays 12, so later lines are still measured against the
        // highest frame.
        if (frame < latest) {
            engine::Log::Error(where(action) + "frame " + std::to_string(frame) + " comes after frame " +
                               std::to_string(latest) + (step ? "; its length is left out" : "; it is played at once"));
            continue;
        }
        latest = frame;
        if (!step) continue;
        // The first length stands: ScriptPlayer also skips a step whose frame already has a slot.
        if (frame == lastStep) {
            engine::Log::Error(where(action) + "a second length for frame " + std::to_string(frame) + " is left out");
            continue;
        }
        // With lengths for 10 and then 14, the message names frames 11 to 13. The first length has
        // nothing before it to compare with, hence the test for lastStep >= 0.
        if (lastStep >= 0 && frame > lastStep + 1) {
            engine::Log::Error(where(action) + "no length for frames " + std::to_string(lastStep + 1) + " to " +
                               std::to_string(frame - 1) + "; they step 1/60 s");
        }
        lastStep = frame;
    }
}

}  // namespace

std::vector<ScriptAction> ParseScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptAction> actions;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so reported numbers match the file.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        engine::LoadError why;
        const std::optional<json> j = engine::ParseDataJson(line, why);
        ScriptAction action;
        action.line = number;
        // A recording cut off mid-write ends inside its last line.
        const bool cutShort = !j && in.peek() == std::char_traits<char>::eof() && !text.empty() && text.back() != '\n';
        // ReadAction runs only when parsing succeeded, as *j needs a value. If the text ends in
        // {"t": 2 with no line break, it is reported as cut short; with a line break after it, it
        // is plain bad JSON.
        const std::string problem = cutShort ? "not JSON: the file ends inside this line (cut short?)"
                                    : !j     ? "not JSON (at " + why.path + ": expected " + why.expected + ")"
                                             : ReadAction(*j, action);
        if (!problem.empty()) {
            engine::Log::Error("Script " + fileName + ":" + std::to_string(number) + ": " + problem);
            continue;
        }
        actions.push_back(std::move(action));
    }
    // Runs on the kept actions only, so a step line dropped above can show up here as a gap.
    CheckRecordedFrames(actions, fileName);
    return actions;
}

// An unreadable file gives an empty list, just as a blank script does; the logged line tells them
// apart.
std::vector<ScriptAction> LoadScript(const std::string& path) {
    engine::LoadError why;
    const std::optional<std::string> text = engine::ReadDataFile(path, why);
    if (!text) {
        engine::Log::Error(why.Line() + "; no script is played");
        return {};
    }
    return ParseScript(*text, path);
}

}  // namespace varnok
