#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultValue = 0;  // bools and triggers: 0 or 1
};

// A method called by name on the animator's object when a state's clip
// passes `time` (0..1 of the clip).
struct AnimationEventSpec {
    float time = 0.0f;
    std::string method;
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float length = 1.0f;  // seconds
    bool loop = false;
    // How the renderer draws the state: "idle", "run", "attack", "win", "fall" ...
    std::string pose;
    std::vector<AnimationEventSpec> events;
};

enum class ConditionMode { Equals, NotEquals, Greater, Less, If, IfNot, Trigger };

struct AnimatorCondition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::Equals;
    int value = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state (never to the state it is in)
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    // Taken only once the state's normalised time reaches it.
    std::optional<float> exitTime;
};

// A state machine asset: parameters, states with clips and events, and the
// transitions between them. Loaded from data/animations/NAME.json.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
    // The transitions by where they start, each list in file order: those
    // from any state, and those from each state. Filled by Parse.
    std::vector<int> fromAny;
    std::vector<std::vector<int>> fromState;
    // Per state: one of the transitions it may take waits for an exit time.
    std::vector<bool> waitsForTime;

    int FindParameter(const std::string& parameter) const;
    int FindState(const std::string& state) const;

    // Reads a controller; on a fault logs one error line naming the file, the
    // JSON path and what was expected, and returns null.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& text, const std::string& fileName);
    // By name from the data folder, cached; null (logged once) when missing or broken.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
};

}  // namespace engine
