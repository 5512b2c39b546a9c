#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/type_upgrade.h"
#include "game/progress/upgrade_effect.h"

class Weapons;
class Movement;

// One button of the upgrade panel. It shows the upgrade's level line and
// price, sells the next level for coins, or for a rewarded video while it
// carries the panel's ad offer (the first button in list order that is not
// at the maximum and costs at most coins + 300, while it is unaffordable).
// The price label is the working copy of the price: every refresh and
// purchase reads it back.
class ButtonUpgrade : public engine::Component {
public:
    TypeUpgrade type = TypeUpgrade::damage;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> txtDescrip;
    engine::Ref<engine::Image> imageDes;
    engine::Ref<Weapons> Player;
    engine::Ref<Movement> animPlayer;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::GameObject> imgUpgrade;
    engine::Ref<engine::GameObject> objPrice;
    engine::Ref<engine::GameObject> imgAds;
    engine::Ref<UpgradeEffect> upgrade;
    engine::Ref<engine::GameObject> imgArrow;
    engine::Ref<engine::GameObject> imgArrow1;
    engine::Ref<engine::GameObject> imgCoin;
    // Every button of the panel, this one included, in display order.
    std::vector<engine::Ref<ButtonUpgrade>> listBtnUpgrade;
    bool hasAds = false;

    void Start() override;

    // The click handlers: buy now, or through a video while the offer stands.
    void UpgradeDamage();
    void UpgradeCoin();
    void UpgradeHeal();

    // Refreshes every button of the panel against the coin balance.
    void CheckPrice();
    void CheckMaxLevel();
    // The index in listBtnUpgrade of the button that may carry the ad offer, or -1.
    int CheckCanWatchAds();
    void WatchAdsUpgrade(std::function<void()> onDone);

    void Damage();
    void Coin();
    void Heal();

    int currentLevel() const { return level; }
    bool atMaxLevel() const;

private:
    void Click(void (ButtonUpgrade::*purchase)());
    void Purchase();
    // The stored level and price of this button's kind, brought into range (one warning each).
    int ReadLevel() const;
    int ReadPrice() const;
    void StoreLevel(int value) const;
    void StorePrice(int value) const;
    // The parsed price label; a label that is not a price disables the button (warned once).
    std::optional<int> LabelPrice();
    void SetButtonEnabled(bool enabled);
    void ShowOffer(bool offer);
    void Pulse();

    int price = 0;
    int level = 0;
    // A purchase's pulse is running: further taps wait for it.
    bool isBuying = false;
    bool warnedLabel = false;
};
