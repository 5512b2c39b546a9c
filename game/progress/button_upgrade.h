#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/type_upgrade.h"
#include "game/progress/upgrade_effect.h"
#include "game/progress/upgrade_panel.h"

class Weapons;
class Movement;

// One button of the upgrade panel. It shows the upgrade's level line and
// price, sells the next level for coins, or for a rewarded video while it
// carries the panel's ad offer (see UpgradePanel). The price is the stored
// one (GameData): the label only shows it.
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
    // Every button of the panel, this one included, in display order, as the
    // scene lists it on each button. The first button to need the panel
    // makes it from its list and the buttons listed there share it.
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
    // The index in the panel of the button that may carry the ad offer, or -1.
    int CheckCanWatchAds();
    void WatchAdsUpgrade(std::function<void()> onDone);

    void Damage();
    void Coin();
    void Heal();

    int currentLevel() const { return level; }
    bool atMaxLevel() const;
    // The stored price of this button's kind, brought into range (one warning).
    int StoredPrice() const;
    // This button's state for a balance of `coins`: usable, unaffordable, or
    // carrying the ad offer when `offered` and unaffordable. Nothing at the maximum.
    void ShowAgainst(int coins, bool offered);

private:
    void Click(void (ButtonUpgrade::*purchase)());
    void Purchase();
    // The stored level of this button's kind, brought into range (one warning).
    int ReadLevel() const;
    void StoreLevel(int value) const;
    void StorePrice(int value) const;
    const UpgradePanel& Panel();
    void SetButtonEnabled(bool enabled);
    void ShowOffer(bool offer);
    void Pulse();

    int level = 0;
    // A purchase's pulse is running: further taps wait for it.
    bool isBuying = false;
    std::shared_ptr<const UpgradePanel> panel_;
};
