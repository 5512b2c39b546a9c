/*
 * Checks the arithmetic of upgrades with plain values, without a scene or a store. One table
 * drives Buy, a second drives PickOffer, and a loop between them buys from the first level up to
 * the last to confirm the whole price curve.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <vector>

#include "game/progress/upgrade_rules.h"

namespace UpgradeRules {

// So a failed comparison prints the values rather than their bytes.
void PrintTo(const UpgradeValues& v, std::ostream* out) {
    *out << "{balance " << v.balance << ", level " << v.level << ", price " << v.price << "}";
}

}  // namespace UpgradeRules

namespace {

using UpgradeRules::Buy;
using UpgradeRules::PickOffer;
using UpgradeRules::UpgradeValues;

TEST(UpgradeRulesTest, APurchaseMovesBalanceLevelAndPriceOrIsRefused) {
    struct Case {
        const char* name;
        UpgradeValues before;
        bool paidByVideo;
        // Empty when the purchase is refused.
        std::optional<UpgradeValues> after;
    };
    // The next price is the old one plus 200, held at 9900: 100 gives 300, and 20000 gives 9900. A
    // price of -1 would push a balance of INT_MAX past the range of int, so there the balance
    // stays put.
    const Case cases[] = {
        {"first_purchase", {1000, 1, 100}, false, UpgradeValues{900, 2, 300}},
        {"balance_equal_to_the_price", {300, 2, 300}, false, UpgradeValues{0, 3, 500}},
        {"one_coin_short", {299, 2, 300}, false, std::nullopt},
        {"paid_by_video_keeps_the_balance", {50, 2, 300}, true, UpgradeValues{50, 3, 500}},
        {"video_with_a_negative_balance", {-5, 1, 100}, true, UpgradeValues{-5, 2, 300}},
        {"from_49_to_the_maximum", {10000, 49, 9700}, false, UpgradeValues{300, 50, 9900}},
        {"at_the_maximum", {100000, 50, 9900}, false, std::nullopt},
        {"at_the_maximum_by_video", {100000, 50, 9900}, true, std::nullopt},
        {"a_price_past_the_last_one_stays_there", {INT_MAX, 10, 20000}, false, UpgradeValues{INT_MAX - 20000, 11, 9900}},
        {"the_difference_cannot_wrap", {INT_MAX, 1, -1}, false, UpgradeValues{INT_MAX, 2, 199}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Buy(c.before, c.paidByVideo), c.after);
    }
}

TEST(UpgradeRulesTest, FromTheFirstRunValuesLevelLToLPlus1Costs100Plus200TimesLMinus1) {
    // The balance exceeds the 240100 that all purchases cost together, so the loop ends at the
    // maximum level and not for want of coins.
    UpgradeValues values{1000000, 1, UpgradeRules::kFirstPrice};
    int spent = 0;
    while (const std::optional<UpgradeValues> next = Buy(values, false)) {
        EXPECT_EQ(values.price, 100 + 200 * (values.level - 1)) << "level " << values.level;
        spent += values.price;
        values = *next;
    }
    EXPECT_EQ(values.level, 50);
    // 49 purchases: 49 x 100 + 200 x (0 + 1 + ... + 48).
    EXPECT_EQ(spent, 240100);
    EXPECT_EQ(values.balance, 1000000 - 240100);
}

TEST(UpgradeRulesTest, TheOfferGoesToTheFirstPriceWithin300CoinsAffordableOrNot) {
    struct Case {
        const char* name;
        std::vector<std::optional<int>> prices;
        int coins;
        int offered;
    };
    // An offer goes to the first price that is at most 300 above the coins: with 100 coins the
    // limit is 400, so 700 is out of reach. An empty price stands for a button at its maximum, and
    // -1 for no offer. With INT_MAX coins, adding 300 to them would overflow.
    const Case cases[] = {
        {"first_50_short", {1050, 1250, 5000}, 1000, 0},
        {"first_affordable", {500, 1100, 5000}, 1000, 0},
        {"none_in_reach", {700, 900, 1100}, 100, -1},
        {"a_maximal_button_is_skipped", {std::nullopt, 1200, 100}, 1000, 1},
        {"exactly_300_short", {1300}, 1000, 0},
        {"301_short", {1301}, 1000, -1},
        {"the_highest_balance", {INT_MAX}, INT_MAX, 0},
        {"no_buttons", {}, 1000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickOffer(c.prices, c.coins), c.offered);
    }
}

}  // namespace
