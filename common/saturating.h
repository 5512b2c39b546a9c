#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace GameCommon {

// Counts kept in 32 bits (coins, keys, levels) stop at the ends of the range
// instead of wrapping: a stored 2147483647 plus one coin stays 2147483647.
inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace GameCommon
