/*
 * Computes level text, prices and ad reach as pure functions of their arguments.
 */
#include "game/progress/upgrade_rules.h"

#include <charconv>
#include <cstdint>

namespace UpgradeRules {

std::string LevelLine(TypeUpgrade type, int level) {
    const std::string tag = "       <color=#4BFB2F>";
    if (type == TypeUpgrade::coin) {
        const std::string now = "+" + std::to_string(level * kCoinPercentStep) + "%";
        if (level >= kMaxLevel) return now;
        return now + tag + "+" + std::to_string(level * kCoinPercentStep + kCoinPercentStep) + "%</color>";
    }
    if (level >= kMaxLevel) return "+" + std::to_string(kMaxLevel);
    return std::to_string(level) + tag + std::to_string(level + 1) + "</color>";
}

std::optional<int> ParsePrice(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first foreign character, so "12a" fails the end test; "-5" parses
    // and is caught by the sign test.
    if (text.empty() || error != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

// kLastPrice is 100 + 200 * 48 = 9700, so 9500 gives 9700, and 9700 or more gives 9900. Comparing
// first keeps a huge price from overflowing.
int NextPrice(int price) { return price >= kLastPrice ? kLastPrice + kPriceStep : price + kPriceStep; }

bool WithinAdReach(int price, int coins) {
    // Widened to 64 bits because coins + 300 can exceed the int range.
    return static_cast<std::int64_t>(price) <= static_cast<std::int64_t>(coins) + kAdReach;
}

}  // namespace UpgradeRules
