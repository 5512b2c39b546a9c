/*
 * Turns controller JSON into an AnimatorController whose names are already resolved to indices.
 * Load finds the text by asset name and caches the outcome, Parse takes the text directly, and
 * both go through ParseController, which has a ControllerReader fill the object and then sorts the
 * transitions by starting state. The reader handles parameters, then states, then transitions,
 * because transitions refer to the first two by name. The first fault ends the read with its JSON
 * path and the expected value; the half-filled controller is dropped and the caller gets null.
 */
#include "engine/anim/animator_controller.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/serialize/data_file.h"

namespace engine {

namespace {

using json = Json;

// A number that fits a float.
bool FloatOf(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // Compared in double before narrowing, so 1e39 is refused instead of overflowing the cast. The
    // negated form also refuses NaN, for which the comparison is false.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

// A whole number that fits an int.
bool IntOf(const json& j, int& out) {
    // A number written with a fraction, such as 2.0, is not an integer here and is refused.
    if (!j.is_number_integer()) return false;
    // Unsigned values are checked in their own type first: one above the int64 range would turn
    // negative if read as signed and could slip past the lower test. After either branch the value
    // fits an int, so 3000000000 never reaches the cast.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    } else {
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    }
    out = static_cast<int>(j.get<std::int64_t>());
    return true;
}

// Reads one controller file; the first fault stops it with its path.
class ControllerReader {
public:
    explicit ControllerReader(AnimatorController& out) : out_(out) {}

    // Needs an empty controller, since the duplicate checks search what has been stored so far.
    // The caller looks at error only when this returns false.
    bool Read(const json& j) {
        if (!j.is_object()) return Fail("", "an object");
        if (!ReadList(j, "parameters", "", [&](const json& p, const std::string& at) { return ReadParameter(p, at); }))
            return false;
        if (!ReadList(j, "states", "", [&](const json& s, const std::string& at) { return ReadState(s, at); }))
            return false;
        if (out_.states.empty()) return Fail("/states", "at least one state");
        // Without this key defaultState stays 0, the first state in the file, which exists because
        // an empty list was refused just above.
        if (j.contains("defaultState")) {
            if (!j["defaultState"].is_string()) return Fail("/defaultState", "a state name");
            out_.defaultState = out_.FindState(j["defaultState"].get<std::string>());
            if (out_.defaultState < 0) return Fail("/defaultState", "the name of one of the states");
        }
        return ReadList(j, "transitions", "",
                        [&](const json& t, const std::string& at) { return ReadTransition(t, at); });
    }

    LoadError error;

private:
    // Returns false so that a check can record its fault and leave in one statement. An empty path
    // means the document root and is shown as "/".
    bool Fail(const std::string& path, const std::string& expected) {
        error.path = path.empty() ? std::string("/") : path;
        error.expected = expected;
        return false;
    }

    // Calls each on the elements in file order and stops at the first false. A missing key counts
    // as an empty list; a key that is not an array is a fault. Paths grow with nesting: the first
    // event of the third state is reported under "/states/2/events/0".
    template <class Fn>
    bool ReadList(const json& j, const char* key, const std::string& base, Fn&& each) {
        if (!j.contains(key)) return true;
        const std::string at = base + "/" + key;
        if (!j[key].is_array()) return Fail(at, "an array");
        for (std::size_t i = 0; i < j[key].size(); ++i) {
            if (!each(j[key][i], at + "/" + std::to_string(i))) return false;
        }
        return true;
    }

    // When an optional key is missing, out is left untouched, so a value the caller put there
    // beforehand acts as the default. A key that is present must hold a non-empty string even when
    // it is optional.
    bool ReadString(const json& j, const char* key, const std::string& at, std::string& out, bool required = true) {
        if (!j.contains(key)) return required ? Fail(at + "/" + key, "a string") : true;
        if (!j[key].is_string() || j[key].get<std::string>().empty()) return Fail(at + "/" + key, "a non-empty string");
        out = j[key].get<std::string>();
        return true;
    }

    bool ReadParameter(const json& p, const std::string& at) {
        if (!p.is_object()) return Fail(at, "an object");
        AnimatorParameter param;
        if (!ReadString(p, "name", at, param.name)) return false;
        // The parameter is appended only at the end, so this search sees just the earlier ones and
        // the second of two equal names is the one reported.
        if (out_.FindParameter(param.name) >= 0) return Fail(at + "/name", "a name not used by another parameter");
        std::string type;
        if (!ReadString(p, "type", at, type)) return false;
        static const std::map<std::string, AnimatorParameterType> types = {
            {"int", AnimatorParameterType::Int},
            {"bool", AnimatorParameterType::Bool},
            {"trigger", AnimatorParameterType::Trigger}};
        auto it = types.find(type);
        if (it == types.end()) return Fail(at + "/type", "\"int\", \"bool\" or \"trigger\"");
        param.type = it->second;
        if (p.contains("default")) {
            const json& d = p["default"];
            if (d.is_boolean() && param.type == AnimatorParameterType::Bool) {
                // Parameter values are ints whatever their type, so true becomes 1 and false 0.
                param.defaultValue = d.get<bool>() ? 1 : 0;
            } else if (param.type == AnimatorParameterType::Int && IntOf(d, param.defaultValue)) {
            } else {
                return Fail(at + "/default", param.type == AnimatorParameterType::Int ? "a whole number that fits an int" : "true or false");
            }
        }
        out_.parameters.push_back(param);
        return true;
    }

    bool ReadState(const json& s, const std::string& at) {
        if (!s.is_object()) return Fail(at, "an object");
        AnimatorState state;
        if (!ReadString(s, "name", at, state.name)) return false;
        if (out_.FindState(state.name) >= 0) return Fail(at + "/name", "a name not used by another state");
        if (!ReadString(s, "clip", at, state.clip, false)) return false;
        if (!ReadString(s, "pose", at, state.pose, false)) return false;
        // A state without a clip key plays the clip that has its own name.
        if (state.clip.empty()) state.clip = state.name;
        if (s.contains("length")) {
            // Zero is refused as well as negative lengths, so a loaded state has a length above 0.
            // Without the key it keeps the one second default.
            if (!FloatOf(s["length"], state.length) || state.length <= 0.0f) return Fail(at + "/length", "seconds > 0");
        }
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) return Fail(at + "/loop", "true or false");
            state.loop = s["loop"].get<bool>();
        }
        // Events are kept in file order, not sorted by time. The lambda fills the local state,
        // which joins the controller only if every event was valid.
        const bool ok = ReadList(s, "events", at, [&](const json& e, const std::string& eat) {
            if (!e.is_object()) return Fail(eat, "an object");
            AnimationEventSpec event;
            if (!e.contains("time") || !FloatOf(e["time"], event.time) || event.time < 0.0f || event.time > 1.0f) {
                return Fail(eat + "/time", "a normalised time from 0 to 1");
            }
            if (!ReadString(e, "method", eat, event.method)) return false;
            state.events.push_back(event);
            return true;
        });
        if (!ok) return false;
        out_.states.push_back(state);
        return true;
    }

    // Turns a state name into its index. All states are read by now, so a transition may name one
    // that stands anywhere in the list.
    bool ReadStateRef(const json& t, const char* key, const std::string& at, int& out, bool allowAny) {
        std::string name;
        if (!ReadString(t, key, at, name)) return false;
        // Tested before the lookup, so "Any" in a from key means the wildcard -1 even if a state
        // has that name. The to key does not allow it and needs a real state.
        if (allowAny && name == "Any") {
            out = -1;
            return true;
        }
        out = out_.FindState(name);
        return out >= 0 ? true : Fail(at + "/" + key, "the name of one of the states" + std::string(allowAny ? " or \"Any\"" : ""));
    }

    bool ReadCondition(const json& c, const std::string& at, AnimatorTransition& transition) {
        if (!c.is_object()) return Fail(at, "an object");
        AnimatorCondition condition;
        std::string name;
        if (!ReadString(c, "parameter", at, name)) return false;
        condition.parameter = out_.FindParameter(name);
        if (condition.parameter < 0) return Fail(at + "/parameter", "the name of one of the parameters");
        const AnimatorParameterType type = out_.parameters[static_cast<std::size_t>(condition.parameter)].type;
        // Preset the mode that a missing key stands for: "trigger" for triggers and "if" for
        // bools. Ints have no default, so the empty string makes the key required in the next
        // call.
        std::string mode = type == AnimatorParameterType::Trigger ? "trigger" : type == AnimatorParameterType::Bool ? "if" : "";
        if (!ReadString(c, "mode", at, mode, !mode.empty() ? false : true)) return false;
        static const std::map<std::string, ConditionMode> modes = {
            {"equals", ConditionMode::Equals}, {"notEquals", ConditionMode::NotEquals},
            {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
            {"if", ConditionMode::If}, {"ifNot", ConditionMode::IfNot}, {"trigger", ConditionMode::Trigger}};
        auto it = modes.find(mode);
        // The int case relies on the order of ConditionMode: Equals, NotEquals, Greater and Less
        // come first, so the comparison covers exactly those four. A new mode placed before Less
        // would be accepted for ints too.
        const bool fits = it != modes.end() &&
                          (type == AnimatorParameterType::Int
                               ? it->second <= ConditionMode::Less
                               : type == AnimatorParameterType::Bool
                                     ? (it->second == ConditionMode::If || it->second == ConditionMode::IfNot)
                                     : it->second == ConditionMode::Trigger);
        if (!fits) {
            return Fail(at + "/mode", type == AnimatorParameterType::Int    ? "equals, notEquals, greater or less"
                                      : type == AnimatorParameterType::Bool ? "if or ifNot"
                                                                            : "trigger");
        }
        condition.mode = it->second;
        // Only int conditions compare against a number. For bools and triggers a value key is not
        // read, and condition.value stays 0.
        if (type == AnimatorParameterType::Int) {
            if (!c.contains("value") || !IntOf(c["value"], condition.value)) return Fail(at + "/value", "a whole number that fits an int");
        }
        transition.conditions.push_back(condition);
        return true;
    }

    bool ReadTransition(const json& t, const std::string& at) {
        if (!t.is_object()) return Fail(at, "an object");
        AnimatorTransition transition;
        if (!ReadStateRef(t, "from", at, transition.from, true)) return false;
        if (!ReadStateRef(t, "to", at, transition.to, false)) return false;
        if (t.contains("exitTime")) {
            float exitTime = 0.0f;
            // There is no upper limit of 1, because the normalised time of a looping state keeps
            // counting: 2.5 waits until halfway through the third pass.
            if (!FloatOf(t["exitTime"], exitTime) || exitTime < 0.0f) return Fail(at + "/exitTime", "a normalised time >= 0");
            transition.exitTime = exitTime;
        }
        const bool ok = ReadList(t, "conditions", at,
                                 [&](const json& c, const std::string& cat) { return ReadCondition(c, cat, transition); });
        if (!ok) return false;
        // Tests whether an exitTime was given, not its value, so an exitTime of 0 is enough to
        // allow a transition without conditions.
        if (transition.conditions.empty() && !transition.exitTime) {
            return Fail(at, "conditions or an exitTime (a transition with neither would fire every frame)");
        }
        out_.transitions.push_back(transition);
        return true;
    }

    AnimatorController& out_;
};

}  // namespace

// Linear search in file order; the index is the one conditions store, and -1 means no such name.
int AnimatorController::FindParameter(const std::string& parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter) return static_cast<int>(i);
    }
    return -1;
}

// Works like FindParameter. The reader also uses it while states is still being filled, to catch
// duplicates.
int AnimatorController::FindState(const std::string& state) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

namespace {

std::shared_ptr<AnimatorController> ParseController(const std::string& text, const std::string& fileName) {
    // Starts at the root path; ParseDataJson gets it to describe text that cannot be parsed.
    LoadError why{fileName, "/", ""};
    const std::optional<json> j = ParseDataJson(text, why);
    if (!j) {
        Log::Error(why.Line());
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    ControllerReader reader(*controller);
    reader.error.file = fileName;
    if (!reader.Read(*j)) {
        Log::Error(reader.error.Line());
        return nullptr;
    }
    // One list per state, even for states that no transition leaves, so any state index can be
    // used on fromState without a check.
    controller->fromState.resize(controller->states.size());
    // Stores indices into transitions rather than copies. With transitions 0 from "Any", 1 from
    // state 2 and 2 from "Any", fromAny becomes {0, 2} and fromState[2] becomes {1}.
    for (std::size_t i = 0; i < controller->transitions.size(); ++i) {
        const int from = controller->transitions[i].from;
        auto& list = from < 0 ? controller->fromAny : controller->fromState[static_cast<std::size_t>(from)];
        list.push_back(static_cast<int>(i));
    }
    // A transition from any state can be taken in each state, so a single one with an exit time
    // marks them all as waiting. Otherwise a state waits only if one of its own transitions does.
    // The loop adds one flag per state, which keeps waitsForTime in step with states.
    bool anyWaits = false;
    for (const int i : controller->fromAny) anyWaits = anyWaits || controller->transitions[static_cast<std::size_t>(i)].exitTime;
    for (const auto& list : controller->fromState) {
        bool waits = anyWaits;
        for (const int i : list) waits = waits || controller->transitions[static_cast<std::size_t>(i)].exitTime;
        controller->waitsForTime.push_back(waits);
    }
    return controller;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& fileName) {
    return ParseController(text, fileName);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    // Failures are cached too, so a broken file is reported once.
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    // The path is the cache key and also the file name shown in error lines.
    const std::string path = DataFolder::Join("animations/" + name + ".json");
    auto it = cache.find(path);
    // A hit may be a null from an earlier failure. Entries are not dropped, so a file changed
    // while the program runs is not read again.
    if (it != cache.end()) return it->second;
    std::shared_ptr<AnimatorController> controller;
    LoadError why;
    if (const std::optional<std::string> text = ReadDataFile(path, why)) {
        controller = ParseController(*text, path);
    } else {
        Log::Error(why.Line());
    }
    // Set while the controller is still mutable; callers get it as const and share one object per
    // path. Controllers made by Parse keep an empty name.
    if (controller) controller->name = name;
    cache[path] = controller;
    return controller;
}

}  // namespace engine
