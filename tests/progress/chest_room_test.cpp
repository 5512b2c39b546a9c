/*
 * Plays through the chest room in the real level scene by invoking its buttons and stepping time.
 * Enter stores three keys, wins the level and waits for the room; the tests then tap chests and
 * follow keys, coins and buttons. One test runs without a video component and leaves through the
 * continue button, the other watches a video for three more keys. Coins are compared before and
 * after each step, since both prizes and the win add to the same total.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/device/application.h"
#include "game/level/level_detail.h"
#include "game/progress/open_chest.h"
#include "sdk/vela_ads/vela_ads.h"
#include "services/ads/vela_advertisement.h"
#include "tests/progress/progress_fixture.h"

namespace {

// The chest room of the shipped level scene, entered after a win with three
// keys, with a video network that fills and plays every video to its end.
class ChestRoomTest : public ProgressFixture {
protected:
    ChestRoomTest() {
        // This override is global, so the destructor clears it with nullopt for the tests that
        // follow.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
        // With no latency and videos of 0.2 seconds, the RunFor(1.0f) after the offer is tapped
        // covers a whole video.
        sdk::VelaAds::Configure(nlohmann::json{{"initLatency", 0}, {"loadLatency", 0}, {"seconds", 0.2},
                                               {"outcome", "finished"}, {"fill", true}});
    }
    ~ChestRoomTest() override { engine::Application::SetInternetReachability(std::nullopt); }

    void Enter(bool videos) {
        // The keys go into the stored data while loading, before the win opens the room. With
        // videos false no VelaAdvertisement exists, which is how a test gets the "no more ads"
        // notice.
        Load([](GameData& d) { d.SetKey(3); });
        if (videos) world.CreateGameObject("Vela")->AddComponent<VelaAdvertisement>();
        RunFor(0.3f);
        LevelDetail::instance->ShowWinUI();
        Step(2);
        ASSERT_TRUE(room().gameObject()->activeInHierarchy());
    }
    OpenChest& room() { return *At<OpenChest>("Canvas/chestUI"); }
    Chest& ChestAt(int i) { return *room().listChest.at(static_cast<std::size_t>(i)); }
    void Tap(Chest& c) { c.gameObject()->GetComponent<engine::Button>()->onClick.Invoke(); }
    static bool Enabled(Chest& c) { return ProgressFixture::Enabled(*c.gameObject()); }
    bool ButtonShown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
    int HudKeys() {
        int shown = 0;
        for (const auto& key : LevelDetail::instance->listKey) shown += Shown(key) ? 1 : 0;
        return shown;
    }
    // Opens chest i and checks its prize is one of the table's and was paid.
    void OpenAndCheckPrize(int i) {
        // The balance is taken before the tap and compared with no step in between, so the prize
        // must be paid within the click itself. The amount is read from the chest's label because
        // it can differ from chest to chest.
        const int before = data().GetCoin();
        Tap(ChestAt(i));
        const int prize = std::stoi(TextOf(ChestAt(i).txtCoin));
        EXPECT_TRUE(std::set<int>({100, 200, 300, 400}).count(prize)) << prize;
        EXPECT_EQ(data().GetCoin(), before + prize);
        EXPECT_TRUE(ChestAt(i).isOpen);
        EXPECT_FALSE(Enabled(ChestAt(i)));
    }
};

TEST_F(ChestRoomTest, ThreeKeysOpenThreeChestsThenTheVideoOfferAndLaterTheWayOutShow) {
    Enter(false);
    EXPECT_GE(room().listChest.size(), 6u);
    EXPECT_EQ(HudKeys(), 3);
    for (int i : {0, 2, 4}) OpenAndCheckPrize(i);
    EXPECT_EQ(data().GetKey(), 0);
    EXPECT_EQ(HudKeys(), 0);
    Tap(ChestAt(1));  // no key left
    EXPECT_FALSE(ChestAt(1).isOpen);

    // One step brings up the video offer and disables the chests, while the continue button must
    // stay hidden until the wait further down has passed.
    Step();
    EXPECT_TRUE(ButtonShown(room().btnAdsKey));
    EXPECT_FALSE(ButtonShown(room().btnContinue));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Enabled(ChestAt(i))) << i;
    RunFor(1.6f);
    EXPECT_TRUE(ButtonShown(room().btnContinue));
    RunFor(0.5f);
    EXPECT_TRUE(ChestAt(0).objOpen->activeSelf()) << "the opening clip shows the open chest";
    EXPECT_FALSE(ChestAt(1).objOpen->activeSelf());

    // No video to show: the notice, and the player can still leave.
    room().btnAdsKey->onClick.Invoke();
    EXPECT_EQ(TextOf(LevelDetail::instance->txtNoti), "There is no more ads. Comeback later!");
    // Taken after the three prizes were paid, so that any rise from here on comes from leaving the
    // room.
    const int coins = data().GetCoin();
    room().btnContinue->onClick.Invoke();
    Step();
    EXPECT_FALSE(room().gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shown(LevelDetail::instance->nextUI));
    EXPECT_GT(data().GetCoin(), coins) << "the win is paid on leaving";
}

TEST_F(ChestRoomTest, TheVideoGivesThreeMoreKeysOncePerRoomForTheChestsStillClosed) {
    Enter(true);
    for (int i : {0, 1, 2}) Tap(ChestAt(i));
    Step();
    room().btnAdsKey->onClick.Invoke();
    RunFor(1.0f);
    ASSERT_TRUE(room().videoWatched());
    EXPECT_EQ(data().GetKey(), 3);
    EXPECT_EQ(HudKeys(), 3);
    for (const auto& key : room().listKey) EXPECT_TRUE(Shown(key));
    EXPECT_FALSE(ButtonShown(room().btnAdsKey));
    EXPECT_FALSE(ButtonShown(room().btnContinue));
    // Chests 0 to 2 are already open and stay disabled; 3 to 5 were disabled when the keys ran out
    // and must be usable again.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Enabled(ChestAt(i)), i >= 3) << i;

    for (int i : {3, 4, 5}) OpenAndCheckPrize(i);
    // The keys are used up a second time. With the video spent, the continue button shows within
    // two steps, without the longer wait that follows a first offer.
    Step(2);
    EXPECT_FALSE(ButtonShown(room().btnAdsKey)) << "one video per room";
    EXPECT_TRUE(ButtonShown(room().btnContinue));
}

}  // namespace
