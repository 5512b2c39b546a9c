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

ArgKind KindOf(const MethodArg& arg) { return static_cast<ArgKind>(arg.index()); }

std::optional<MethodArg> ConvertArg(const MethodArg& arg, ArgKind want) {
    const ArgKind have = KindOf(arg);
    if (have == want) return arg;
    if (have == ArgKind::Int && want == ArgKind::Float) return MethodArg(static_cast<float>(std::get<int>(arg)));
    return std::nullopt;
}

}  // namespace engine
