/*
 * Lets a shop item be bought or worn, with isBuy and isChoose deciding what a tap does. Start
 * loads ownership from the store and marks the worn skin; later taps go through ClickItem to
 * Choose or Buy. Both store the change first and then end in Wear, which updates the shelf and the
 * leader.
 */
#include "game/progress/button_shop.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_transaction.h"
#include "engine/ui/button.h"
#include "game/crowd/movement.h"
#include "game/crowd/skin.h"
#include "game/progress/progress_screen.h"
#include "game/progress/shop_shelf.h"
#include "game/progress/shop_items.h"
#include "game/progress/upgrade_rules.h"
#include "store/game_data.h"

void ButtonShop::Start() {
    isBuy = ShopItems::IsOwned(id);
    if (isBuy && objPrice) objPrice->SetActive(false);
    if (GameData::instance && id == GameData::instance->GetSkin()) Wear();
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { ClickItem(); });
    }
}

void ButtonShop::ClickItem() {
    // The worn item ignores taps, so its choice is not stored again.
    if (isChoose) return;
    if (isBuy) {
        Choose();
    } else {
        Buy();
    }
}

void ButtonShop::Choose() {
    // Without GameData the skin is still worn, but nothing is stored.
    if (GameData* data = GameData::instance.get()) {
        engine::PrefsTransaction choice;
        data->SetSkin(id);
        if (!choice.Commit()) return;
    }
    Wear();
}

void ButtonShop::Wear() {
    if (ShopShelf::current) {
        // All items are reset before this one is marked. The shelf may list this item too, so the
        // reverse order would clear its own mark.
        for (const auto& item : ShopShelf::current->ShopItems()) {
            if (!item) continue;
            if (auto* background = item->gameObject()->GetComponent<engine::Image>()) background->SetColor(clNormal);
            if (auto* other = item->gameObject()->GetComponent<ButtonShop>()) other->isChoose = false;
        }
    }
    if (auto* background = gameObject()->GetComponent<engine::Image>()) background->SetColor(clChoose);
    isChoose = true;
    Movement* leader = ShopShelf::current ? ShopShelf::current->Leader() : nullptr;
    if (Skin* skin = leader ? leader->gameObject()->GetComponent<Skin>() : nullptr) skin->SetSkin(id);
}

void ButtonShop::Buy() {
    GameData* data = GameData::instance.get();
    if (!data) return;
    // The label's text is the price that gets charged, so it must stay a readable number.
    const std::optional<int> price = UpgradeRules::ParsePrice(txtPrice ? txtPrice->text : std::string());
    if (!price) {
        engine::Log::Warning("Shop: the price label of skin " + std::to_string(id) + " is not a price");
        return;
    }
    const int coins = data->GetCoin();
    // An exact balance is enough: 500 coins buy a skin at 500 and leave 0.
    if (coins < *price) {
        if (ProgressScreen::current) {
            ProgressScreen::current->ShowNoti(
                "You don't have enough coin. Watch the ads or continue playing to earn more.");
        }
        return;
    }
    {
        // The payment, the ownership and the choice are stored together or not at all.
        engine::PrefsTransaction purchase;
        data->SetCoin(coins - *price);
        ShopItems::SetOwned(id);
        data->SetSkin(id);
        // On failure isBuy stays false, so the next tap tries the purchase again.
        if (!purchase.Commit()) return;
    }
    if (objPrice) objPrice->SetActive(false);
    if (ProgressScreen::current) ProgressScreen::current->SetCoin();
    isBuy = true;
    Wear();
    if (atBuyComplete) atBuyComplete();
}
