/*
 * Sets the upgrade buttons against the current coin balance. Refresh reads the coins, has
 * OfferIndex pick the ad offer through UpgradeRules, and passes both to each button.
 */
#include "game/progress/upgrade_panel.h"

#include <optional>

#include "game/progress/button_upgrade.h"
#include "game/progress/upgrade_rules.h"
#include "store/game_data.h"

namespace {

int Coins() { return GameData::instance ? GameData::instance->GetCoin() : 0; }

}  // namespace

int UpgradePanel::OfferIndex() const {
    std::vector<std::optional<int>> prices;
    prices.reserve(buttons_.size());
    for (const auto& button : buttons_) {
        // A missing or maxed button becomes an empty entry rather than being dropped, so the
        // picked index still fits buttons_.
        prices.push_back(button && !button->atMaxLevel() ? std::optional<int>(button->StoredPrice()) : std::nullopt);
    }
    return UpgradeRules::PickOffer(prices, Coins());
}

void UpgradePanel::Refresh() const {
    const int coins = Coins();
    const int offer = OfferIndex();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (ButtonUpgrade* button = buttons_[i].get()) button->ShowAgainst(coins, static_cast<int>(i) == offer);
    }
}

bool UpgradePanel::Lists(const ButtonUpgrade& button) const {
    for (const auto& listed : buttons_) {
        // Compares addresses, so an equal-looking button elsewhere does not count.
        if (listed.get() == &button) return true;
    }
    return false;
}
