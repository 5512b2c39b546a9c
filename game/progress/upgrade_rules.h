#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/type_upgrade.h"

// The arithmetic of upgrades: levels 1 to 50, prices 200 coins apart from
// 100, the ad offer's reach and the level line shown on each button.
namespace UpgradeRules {

inline constexpr int kMaxLevel = 50;
inline constexpr int kPriceStep = 200;
inline constexpr int kAdReach = 300;
inline constexpr int kCoinPercentStep = 10;
inline constexpr int kFirstPrice = 100;
// What the purchase of level 49 to 50 costs: no valid price is higher.
inline constexpr int kLastPrice = kFirstPrice + kPriceStep * (kMaxLevel - 2);

// "3       <color=#4BFB2F>4</color>", "+30%       <color=#4BFB2F>+40%</color>",
// and at the maximum "+50" or "+500%".
std::string LevelLine(TypeUpgrade type, int level);

// The whole text as a price: a decimal integer from 0 to the 32-bit limit,
// nothing else around it; or nothing.
std::optional<int> ParsePrice(std::string_view text);

// The price after one more purchase, never past kLastPrice + kPriceStep.
int NextPrice(int price);

// Whether a button with this price may carry the ad offer for a balance of `coins`.
bool WithinAdReach(int price, int coins);

// What one upgrade kind stands at: the coin balance, its level and the price
// of its next level.
struct UpgradeValues {
    int balance = 0;
    int level = 1;
    int price = kFirstPrice;
    bool operator==(const UpgradeValues&) const = default;
};

// The purchase of the next level: the balance pays the price unless a video
// pays it, the level rises by one and the price by kPriceStep. Nothing is
// bought at the maximum level, or when the balance cannot pay.
std::optional<UpgradeValues> Buy(const UpgradeValues& before, bool paidByVideo);

// The ad-offer pick over a panel's prices in display order, nothing standing
// for a button at the maximum: the index of the first price within reach of
// `coins`, affordable or not, or -1.
int PickOffer(const std::vector<std::optional<int>>& prices, int coins);

}  // namespace UpgradeRules
