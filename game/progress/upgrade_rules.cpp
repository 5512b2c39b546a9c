/*
 * Works out upgrade texts, prices and purchases as plain functions that keep no state. Buy returns
 * the new values without storing them, so the caller must do that.
 */
#include "game/progress/upgrade_rules.h"

#include <charconv>
#include <algorithm>
#include <cstdint>
#include <limits>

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
    // ptr must reach the end, so "12a" is refused although from_chars reads 12 from it.
    if (text.empty() || error != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

// kLastPrice is 100 + 200 * 48 = 9700, so 9500 gives 9700, and 9700 or more gives 9900. Testing
// before adding keeps a huge price from overflowing.
int NextPrice(int price) { return price >= kLastPrice ? kLastPrice + kPriceStep : price + kPriceStep; }

bool WithinAdReach(int price, int coins) {
    // Widened first, as a balance near the int limit plus 300 would overflow.
    return static_cast<std::int64_t>(price) <= static_cast<std::int64_t>(coins) + kAdReach;
}

std::optional<UpgradeValues> Buy(const UpgradeValues& before, bool paidByVideo) {
    if (before.level >= kMaxLevel) return std::nullopt;
    if (!paidByVideo && before.balance < before.price) return std::nullopt;
    // In 64 bits, so no stored balance or price can wrap the difference.
    const std::int64_t left = static_cast<std::int64_t>(before.balance) - (paidByVideo ? 0 : before.price);
    const int balance = static_cast<int>(
        std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // At level 3 with price 500 and 600 coins this gives 100 coins, level 4 and price 700; paid by
    // video, the 600 coins stay.
    return UpgradeValues{balance, before.level + 1, NextPrice(before.price)};
}

int PickOffer(const std::vector<std::optional<int>>& prices, int coins) {
    for (std::size_t i = 0; i < prices.size(); ++i) {
        // Order decides, not cheapness: with 50 coins the reach is 350, so prices 500, 300, 100
        // give index 1.
        if (prices[i] && WithinAdReach(*prices[i], coins)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace UpgradeRules
