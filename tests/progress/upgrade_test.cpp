/*
 * Plays the upgrade panel in the loaded level scene and checks what a refresh and a purchase do to
 * the buttons, the stored values and the leader. Each test sets coins, levels and prices through
 * Load, calls CheckPrice where the rules after a refresh matter, then taps a button and compares
 * the store with the labels. The last test turns to the weapon and shield that the leader wears at
 * each upgrade level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/crowd/die.h"
#include "game/crowd/weapons.h"
#include "game/level/level_detail.h"
#include "game/progress/button_upgrade.h"
#include "game/progress/upgrade_effect.h"
#include "tests/progress/progress_fixture.h"

namespace {

// The order is what Button, the loops and the offered and button indices in the tables count by.
const char* const kButtons[] = {"btnDamage", "btnCoin", "btnHeal"};

class UpgradeTest : public ProgressFixture {
protected:
    ButtonUpgrade& Button(int i) {
        return *At<ButtonUpgrade>(std::string("Canvas/upgradeUI/Upgrades/") + kButtons[i]);
    }
    ButtonUpgrade& damage() { return Button(0); }
    ButtonUpgrade& coin() { return Button(1); }
    ButtonUpgrade& heal() { return Button(2); }
    // Calls the click handlers directly, with no pointer input involved, so whether the button is
    // enabled is checked separately through Enabled.
    void Tap(ButtonUpgrade& b) { b.gameObject()->GetComponent<engine::Button>()->onClick.Invoke(); }
    Weapons& weapons() { return *At<Weapons>("Player"); }
};

TEST_F(UpgradeTest, AtStartTheButtonsNeedMoreCoinsThanThePriceAndAnyRefreshAcceptsEquality) {
    Load();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Enabled(*Button(i).gameObject())) << kButtons[i];
    EXPECT_EQ(TextOf(coin().txtDescrip), "+10%       <color=#4BFB2F>+20%</color>");
    EXPECT_EQ(TextOf(damage().txtDescrip), "1       <color=#4BFB2F>2</color>");
    EXPECT_EQ(TextOf(heal().txtPrice), "100");

    // Exactly the price of 100: the start of the level leaves the buttons off, because it asks for
    // more coins than the price, while the refresh below turns them on.
    Load([](GameData& d) { d.SetCoin(100); });
    EXPECT_FALSE(Enabled(*damage().gameObject()));
    // The panel's refresh is also what a rewarded coin payment runs, through the controller's btnUpgrade.
    ASSERT_TRUE(LevelDetail::instance->btnUpgrade);
    EXPECT_EQ(LevelDetail::instance->btnUpgrade->gameObject(), damage().gameObject());
    // Called on one button, it refreshes all three, as the loop confirms.
    damage().CheckPrice();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Enabled(*Button(i).gameObject())) << kButtons[i];
        EXPECT_FALSE(Button(i).hasAds);
    }
}

TEST_F(UpgradeTest, TheAdOfferGoesOnlyToTheFirstButtonWithinReachAndOnlyWhileItIsUnaffordable) {
    struct Case {
        const char* name;
        int coins, damagePrice, coinPrice, healPrice;
        int offered;  // index of the button with the offer, or -1
    };
    // The reach is the coins plus 300. In the second row the damage button at 500 is picked and
    // can be paid, so no button gets a video, although the coin button is just 100 short. In the
    // last row 1500 lies beyond 1300, so the pick falls to 1200.
    const Case cases[] = {
        {"first_50_short_second_250_short", 1000, 1050, 1250, 5000, 0},
        {"first_affordable_second_in_reach", 1000, 500, 1100, 5000, -1},
        {"none_in_reach", 100, 700, 900, 1100, -1},
        {"first_out_of_reach_second_in_reach", 1000, 1500, 1200, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](GameData& d) {
            d.SetCoin(c.coins);
            d.SetPriceDamage(c.damagePrice);
            d.SetPriceCoin(c.coinPrice);
            d.SetPriceHeal(c.healPrice);
        });
        damage().CheckPrice();
        const int prices[] = {c.damagePrice, c.coinPrice, c.healPrice};
        for (int i = 0; i < 3; ++i) {
            ButtonUpgrade& b = Button(i);
            // The video icon takes the place of the price, and the button is on either for the
            // offer or because the coins suffice.
            const bool offer = i == c.offered;
            EXPECT_EQ(b.hasAds, offer) << kButtons[i];
            EXPECT_EQ(Shown(b.imgAds), offer) << kButtons[i];
            EXPECT_EQ(Shown(b.objPrice), !offer) << kButtons[i];
            EXPECT_EQ(Enabled(*b.gameObject()), offer || c.coins >= prices[i]) << kButtons[i];
        }
    }
}

TEST_F(UpgradeTest, ABuyTakesThePriceRaisesLevelStatAndPriceOnceEvenWhenTappedTwice) {
    Load([](GameData& d) { d.SetCoin(1000); });
    Tap(damage());
    Tap(damage());  // during the pulse
    // One price of 100 was taken for two taps.
    EXPECT_EQ(data().GetCoin(), 900);
    EXPECT_EQ(data().GetLevelDamage(), 2);
    EXPECT_EQ(data().GetDamage(), 2);
    EXPECT_EQ(data().GetPriceDamage(), 300);
    EXPECT_EQ(TextOf(damage().txtPrice), "300");
    EXPECT_EQ(TextOf(damage().txtDescrip), "2       <color=#4BFB2F>3</color>");
    EXPECT_EQ(TextOf(LevelDetail::instance->txtDame), "2");
    EXPECT_EQ(At<Die>("Player")->dame, 2);
    EXPECT_EQ(TextOf(LevelDetail::instance->txtCoinInGame), "900");

    // The burst: ten icons, gone about half a second later.
    Step(30);
    // A single effect is found, so the second tap started no burst of its own. The argument
    // includes inactive objects, which keeps a merely hidden effect from passing as gone.
    EXPECT_EQ(damage().gameObject()->GetComponentsInChildren<UpgradeEffect>(true).size(), 1u);
    RunFor(0.5f);
    EXPECT_TRUE(damage().gameObject()->GetComponentsInChildren<UpgradeEffect>(true).empty());

    // Heal and coin still cost 100 each after damage went up to 300, since each upgrade has its
    // own stored price: 900 becomes 800 and then 700.
    Tap(heal());
    EXPECT_EQ(data().GetCoin(), 800);
    EXPECT_EQ(data().GetHeal(), 2);
    EXPECT_EQ(At<Die>("Player")->heal, 2);
    Tap(coin());
    EXPECT_EQ(data().GetCoin(), 700);
    EXPECT_EQ(data().GetLevelCoin(), 2);
    EXPECT_EQ(TextOf(coin().txtDescrip), "+20%       <color=#4BFB2F>+30%</color>");
}

TEST_F(UpgradeTest, APurchasePaidByVideoLeavesTheCoinsAndTheOfferWithoutAVideoOnlyTellsThePlayer) {
    Load([](GameData& d) {
        d.SetCoin(50);
        d.SetPriceDamage(300);
    });
    // 300 is 250 more than the 50 coins, which is within the 300 that an offer allows.
    damage().CheckPrice();
    ASSERT_TRUE(damage().hasAds);
    Tap(damage());  // no video can be shown
    EXPECT_EQ(TextOf(LevelDetail::instance->txtNoti), "There is no more ads. Comeback later!");
    EXPECT_TRUE(Shown(LevelDetail::instance->popupUI));
    EXPECT_EQ(data().GetLevelDamage(), 1);

    // The offer is still on the button, so this call raises the level and moves the price from 300
    // to 500 without touching the 50 coins.
    damage().Damage();  // what a watched video runs
    EXPECT_EQ(data().GetCoin(), 50);
    EXPECT_EQ(data().GetLevelDamage(), 2);
    EXPECT_EQ(data().GetDamage(), 2);
    EXPECT_EQ(TextOf(damage().txtPrice), "500");
}

TEST_F(UpgradeTest, TheBuyFromLevel49ReachesTheMaximumState) {
    struct Case {
        int button;
        const char* line;
    };
    // At level 50 the description shows one value with no next one: 50 for damage and heal, and
    // 10% per level, so 500%, for coins.
    for (const Case& c : {Case{0, "+50"}, Case{1, "+500%"}, Case{2, "+50"}}) {
        SCOPED_TRACE(kButtons[c.button]);
        Load([](GameData& d) {
            d.SetCoin(100000);
            d.SetLevelDamage(49);
            d.SetLevelCoin(49);
            d.SetLevelHeal(49);
            d.SetPriceDamage(9700);
            d.SetPriceCoin(9700);
            d.SetPriceHeal(9700);
        });
        ButtonUpgrade& b = Button(c.button);
        b.CheckPrice();
        Tap(b);
        EXPECT_EQ(TextOf(b.txtPrice), "Level Max");
        EXPECT_EQ(TextOf(b.txtDescrip), c.line);
        EXPECT_FALSE(Enabled(*b.gameObject()));
        // The arrows, the coin and the upgrade icon belong to a further purchase and have to be
        // hidden at the maximum.
        for (auto* marker : {&b.imgArrow, &b.imgArrow1, &b.imgCoin, &b.imgUpgrade}) EXPECT_FALSE(Shown(*marker));
        EXPECT_EQ(data().GetCoin(), 100000 - 9700);
        // A maximal button is left out of later refreshes and the ad pick.
        b.CheckPrice();
        EXPECT_FALSE(Enabled(*b.gameObject()));
        EXPECT_FALSE(b.hasAds);
    }
}

TEST_F(UpgradeTest, StoredValuesOutOfRangeAreReadAsTheNearestValidOne) {
    // Levels are held to 1 to 50 and prices to 100 to 9900: -3 reads as 1, 900 as 50, a price of
    // -5 as 100 and one of 2147483647 as 9900.
    Load([](GameData& d) {
        d.SetCoin(1000);
        d.SetLevelDamage(-3);
        d.SetPriceDamage(-5);
        d.SetLevelHeal(900);
        d.SetPriceCoin(2147483647);
        // Written past GameData, to leave text under a key that is read as a number.
        engine::PlayerPrefs::SetString("levelCoin", "lots");
    });
    EXPECT_EQ(damage().currentLevel(), 1);
    EXPECT_EQ(TextOf(damage().txtPrice), "100");
    EXPECT_EQ(TextOf(heal().txtPrice), "Level Max");
    EXPECT_EQ(TextOf(coin().txtPrice), "9900");
    EXPECT_EQ(LogCount(engine::LogKind::Warning, "Upgrade: the stored damage level -3 is out of range; using 1"), 1);
    EXPECT_EQ(LogCount(engine::LogKind::Warning, "Upgrade: the stored heal level 900 is out of range; using 50"), 1);
    EXPECT_EQ(coin().currentLevel(), 1) << "a level stored as text reads as the lowest level";
    EXPECT_EQ(TextOf(coin().txtDescrip), "+10%       <color=#4BFB2F>+20%</color>");

    // Reached without the button's guard, a buy the balance cannot pay is refused.
    data().SetCoin(10);
    // 10 coins against a price of 9900, with the handler called directly; neither the coins nor
    // the level may move.
    coin().Coin();
    EXPECT_EQ(data().GetCoin(), 10);
    EXPECT_EQ(data().GetLevelCoin(), 1);
}

TEST_F(UpgradeTest, TheRefreshAndTheBuyTakeTheStoredPriceNotTheLabel) {
    Load([](GameData& d) { d.SetCoin(1000); });
    // Labels that say otherwise, and stored prices changed behind them.
    damage().txtPrice->text = "100";
    heal().txtPrice->text = "12abc";
    data().SetPriceDamage(5000);
    data().SetPriceCoin(2000);
    data().SetPriceHeal(1200);
    // With 1000 coins the reach is 1300, so the stored 5000 and 2000 switch their buttons off,
    // although the damage label claims 100. Heal at 1200 gets the offer, whatever its unreadable
    // label says.
    damage().CheckPrice();
    EXPECT_FALSE(Enabled(*damage().gameObject()));
    EXPECT_FALSE(Enabled(*coin().gameObject()));
    EXPECT_TRUE(heal().hasAds);
    EXPECT_TRUE(Enabled(*heal().gameObject()));

    data().SetPriceDamage(900);
    damage().CheckPrice();
    ASSERT_TRUE(Enabled(*damage().gameObject()));
    Tap(damage());
    // 1000 less the stored 900; the next price is 900 plus 200.
    EXPECT_EQ(data().GetCoin(), 100);
    EXPECT_EQ(data().GetPriceDamage(), 1100);
    EXPECT_EQ(TextOf(damage().txtPrice), "1100");
}

TEST_F(UpgradeTest, TheLeaderWearsTheTierOfEveryUpgradeLevelFrom1To50) {
    Load();
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE(level);
        data().SetLevelDamage(level);
        data().SetLevelHeal(level);
        weapons().SetWeapon();
        weapons().SetShield();
        Step();
        // The first tier comes at level 5, and below that the leader carries neither blade nor
        // shield.
        if (level < 5) {
            EXPECT_EQ(weapons().blade(), nullptr);
            EXPECT_EQ(weapons().shield(), nullptr);
            continue;
        }
        // Whole division gives one tier per five levels: 5 to 9 wear tier 1, 49 wears tier 9 and
        // 50 wears tier 10.
        const std::string tier = std::to_string(level / 5);
        ASSERT_NE(weapons().blade(), nullptr);
        ASSERT_NE(weapons().shield(), nullptr);
        EXPECT_EQ(weapons().blade()->name, "Blade" + tier);
        EXPECT_EQ(weapons().shield()->name, "Shield" + tier);
        EXPECT_TRUE(weapons().blade()->activeInHierarchy());
    }
}

}  // namespace
