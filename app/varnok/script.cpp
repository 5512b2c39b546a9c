#include "app/varnok/script.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/serialize/data_file.h"

namespace varnok {

namespace {

using json = engine::Json;

bool ReadPoint(const json& value, float& x, float& y) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    x = value[0].get<float>();
    y = value[1].get<float>();
    return true;
}

// Fills `action` from one parsed line; returns what was wrong, or "" when fine.
std::string ReadAction(const json& j, ScriptAction& action) {
    if (!j.is_object()) return "expected an object";
    if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0) {
        return "expected \"t\": seconds since start, a number >= 0";
    }
    action.time = j["t"].get<double>();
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
        if (!d.is_object() || !ReadPoint(d.value("from", json()), action.fromX, action.fromY) ||
            !ReadPoint(d.value("to", json()), action.toX, action.toY)) {
            return "\"drag\" expects {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}";
        }
        const json seconds = d.value("seconds", json(0.0));
        if (!seconds.is_number() || seconds.get<double>() < 0) return "\"drag\" seconds must be a number >= 0";
        action.seconds = seconds.get<double>();
        return "";
    }
    if (j.contains("call")) {
        action.kind = ScriptAction::Kind::Call;
        action.target = text("call");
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
    return "expected one of tap, drag, call, app, shot, dump";
}

}  // namespace

std::vector<ScriptAction> ParseScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptAction> actions;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        engine::LoadError why;
        const std::optional<json> j = engine::ParseDataJson(line, why);
        ScriptAction action;
        action.line = number;
        const std::string problem = !j ? "not JSON (at " + why.path + ": expected " + why.expected + ")" : ReadAction(*j, action);
        if (!problem.empty()) {
            engine::Log::Error("Script " + fileName + ":" + std::to_string(number) + ": " + problem);
            continue;
        }
        actions.push_back(std::move(action));
    }
    return actions;
}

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
