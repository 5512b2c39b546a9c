#pragma once

#include <optional>
#include <string>
#include <variant>

namespace engine {

// What a method callable by name takes: nothing, or one bool, int, float or string.
enum class ArgKind { None, Bool, Int, Float, String };

using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const MethodArg& arg);
// The argument as the method wants it (an int may stand for a float), or
// nothing when it does not fit.
std::optional<MethodArg> ConvertArg(const MethodArg& arg, ArgKind want);

}  // namespace engine
