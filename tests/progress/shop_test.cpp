/*
 * Drives the shop through the level scene and checks that ownership, the worn skin and the coins
 * agree across the items, PlayerPrefs, GameData, the labels and the player. Each test calls Open,
 * which stores its starting values, shows the shop and steps the world, and then taps items by id.
 * The same id picks the entry in LevelDetail's item list, the shop icon and the "Item" key.
 * Calling Open again within a test reloads the scene and so shows what was really saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/render/assets.h"
#include "engine/ui/image.h"
#include "game/crowd/skin.h"
#include "game/level/level_detail.h"
#include "game/progress/button_shop.h"
#include "game/progress/shop_controll.h"
#include "tests/progress/progress_fixture.h"

namespace {

using engine::PlayerPrefs;

// The helpers look everything up again on each call, so they return the current scene's objects
// after a second Open.
class ShopTest : public ProgressFixture {
protected:
    // Loads the level and opens the shop, whose items start with it.
    void Open(const std::function<void(GameData&)>& store = {}) {
        Load(store);
        LevelDetail::instance->ShowShop(true);
        Step(2);
    }
    ShopControll& shop() { return *At<ShopControll>("Canvas/shopUI"); }
    ButtonShop& Item(int id) {
        // at() throws for an id outside the list; a negative id becomes a huge index in the cast
        // and throws as well.
        auto* item = LevelDetail::instance->listBtnItem.at(static_cast<std::size_t>(id))
                         ->gameObject()
                         ->GetComponent<ButtonShop>();
        return *item;
    }
    void Tap(int id) { Item(id).gameObject()->GetComponent<engine::Button>()->onClick.Invoke(); }
    std::string PageOf(int id) { return Item(id).transform()->parent()->gameObject()->name; }
    bool Worn(int id) { return Item(id).isChoose; }
    engine::Color Background(int id) { return Item(id).gameObject()->GetComponent<engine::Image>()->color(); }
    Skin& leaderSkin() { return *At<Skin>("Player"); }
    FrameBase& notice() { return *shop().panelNotice; }
};

TEST_F(ShopTest, OnTheFirstRunSkinZeroIsOwnedAndWornAndTheRestShowTheirPrice) {
    Open();
    ASSERT_EQ(LevelDetail::instance->listBtnItem.size(), 12u);
    EXPECT_FALSE(Shown(Item(0).objPrice));
    EXPECT_TRUE(Worn(0));
    EXPECT_EQ(Background(0), Item(0).clChoose);
    for (int id = 1; id < 12; ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Shown(Item(id).objPrice));
        EXPECT_EQ(TextOf(Item(id).txtPrice), "500");
        EXPECT_FALSE(Worn(id));
        EXPECT_EQ(Background(id), Item(id).clNormal);
    }
    // Nine to a page; the third page has nothing and is left out.
    EXPECT_EQ(PageOf(8), "Page0");
    // Ids 8 and 9 sit on either side of the page break: 8 / 9 is 0 and 9 / 9 is 1.
    EXPECT_EQ(PageOf(9), "Page1");
    EXPECT_EQ(PageOf(11), "Page1");
    EXPECT_FALSE(shop().listTransButton[2]->gameObject()->activeSelf());
}

TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesZeroWearsTheSkinAndShowsTheNotice) {
    // 500 - 500 leaves 0, so a purchase that demanded more than the price would fail this test.
    Open([](GameData& d) { d.SetCoin(500); });
    Tap(4);
    EXPECT_EQ(data().GetCoin(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Item4"), 1);
    EXPECT_EQ(data().GetSkin(), 4);
    EXPECT_TRUE(Worn(4));
    EXPECT_FALSE(Worn(0));
    EXPECT_FALSE(Shown(Item(4).objPrice));
    EXPECT_EQ(leaderSkin().skin->material(), engine::Materials::Get("SkinPurple"));
    EXPECT_TRUE(notice().gameObject()->activeSelf());
    EXPECT_EQ(shop().imgDemo->sprite, shop().listIconShop[4]);
    EXPECT_EQ(TextOf(LevelDetail::instance->txtCoinShop), "0");

    // Too few coins now: only the notice, nothing bought.
    notice().OnButtonClose();
    Tap(5);
    EXPECT_EQ(TextOf(LevelDetail::instance->txtNoti),
              "You don't have enough coin. Watch the ads or continue playing to earn more.");
    EXPECT_FALSE(Item(5).isBuy);
    EXPECT_EQ(PlayerPrefs::GetInt("Item5"), 0);
    // The notice was closed before the tap, so it would be active here only if the refused
    // purchase had opened it.
    EXPECT_FALSE(notice().gameObject()->activeSelf());

    // Owned, not worn: worn again without a charge or a notice; the worn one ignores taps.
    Tap(0);
    EXPECT_TRUE(Worn(0));
    EXPECT_EQ(data().GetSkin(), 0);
    EXPECT_FALSE(notice().gameObject()->activeSelf());
    Tap(0);
    EXPECT_TRUE(Worn(0));

    // Everything survives the next level scene.
    Open();
    EXPECT_TRUE(Item(4).isBuy);
    EXPECT_TRUE(Worn(0));
}

TEST_F(ShopTest, DamagedOwnershipIsReadAsOnlyTheDefaultSkinWithOneLineAndNothingElseIsLost) {
    struct Case {
        const char* name;
        void (*damage)();
    };
    const Case cases[] = {
        {"text_value", [] { PlayerPrefs::SetString("Item3", "yes"); }},
        {"odd_number", [] { PlayerPrefs::SetInt("Item3", 7); }},
        {"default_missing", [] { PlayerPrefs::DeleteKey("Item0"); }},
    };
    const std::string line = "Shop: the owned skins are stored damaged; only the default skin counts as owned";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases log the same line, so each pass compares with its own starting count.
        const int before = LogCount(engine::LogKind::Warning, line);
        // The damage goes in after a valid Item2 and a worn skin 2, so each case also shows that
        // one bad key drops good ownership while the 1234 coins stay.
        Open([&](GameData& d) {
            d.SetCoin(1234);
            PlayerPrefs::SetInt("Item2", 1);
            d.SetSkin(2);
            c.damage();
        });
        EXPECT_EQ(LogCount(engine::LogKind::Warning, line), before + 1);
        EXPECT_TRUE(Item(0).isBuy);
        EXPECT_FALSE(Item(2).isBuy);
        EXPECT_FALSE(Item(3).isBuy);
        EXPECT_TRUE(Worn(0));
        EXPECT_EQ(data().GetCoin(), 1234);
        // The repair is written back to the store, which is why the next Open adds no warning.
        EXPECT_EQ(PlayerPrefs::GetInt("Item0"), 1);
        Open();
        EXPECT_TRUE(Worn(0));
        EXPECT_EQ(LogCount(engine::LogKind::Warning, line), before + 1) << "repaired once, read clean after";
    }
}

}  // namespace
