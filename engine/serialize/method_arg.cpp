/*
 * Names argument kinds and fits arguments to what a method takes.
 */
#include "engine/serialize/method_arg.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::String: return "a string";
    }
    return "?";
}

// Relies on ArgKind listing its values in the order of MethodArg's alternatives: a float has index
// 3, and so has Float. Change both together.
ArgKind KindOf(const MethodArg& arg) { return static_cast<ArgKind>(arg.index()); }

std::optional<MethodArg> ConvertArg(const MethodArg& arg, ArgKind want) {
    std::optional<MethodArg> out;
    const ArgKind have = KindOf(arg);
    if (have == want) {
        out.emplace(arg);
    } else if (have == ArgKind::Int && want == ArgKind::Float) {
        // The only conversion: 2 becomes 2.0f, while 2.0f for an int is refused.
        out.emplace(std::in_place_type<float>, static_cast<float>(std::get<int>(arg)));
    }
    return out;
}

}  // namespace engine
