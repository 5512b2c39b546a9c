/*
 * Plays the end of a level in the shipped level scene: the victory payout, the rating prompt, the
 * chest room and the buttons that lead to the next try. The fixture loads the scene on a fresh
 * store and runs one frame, and tests then call the controller's ending methods or show a panel
 * and press its button. Results are read from GameData, TimePlay and the active state of the
 * panels. A button only asks for a scene load, so steps must follow before the new scene's
 * controller can be used.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/level/level_detail.h"
#include "game/level/retry_button.h"
#include "store/game_data.h"
#include "store/time_play.h"
#include "tests/support/test_world.h"

namespace {

// The shipped level scene on a fresh store.
class LevelEndingTest : public testing_support::TestWorld {
protected:
    LevelEndingTest() {
        engine::PlayerPrefs::Close();
        varnok::RegisterScenes(world);
        world.LoadSceneImmediate(1);
        Step();
    }
    ~LevelEndingTest() override { engine::PlayerPrefs::Close(); }

    // Looks the instance up on each call, so it gives the new controller after a scene load. A
    // reference kept from before the load would dangle.
    LevelDetail& level() { return *LevelDetail::instance; }
    GameData& data() { return *GameData::instance; }
    // The button's panel shown for a frame, as the level ending shows it.
    RetryButton& Button(engine::GameObject& panel, engine::GameObject& button) {
        panel.SetActive(true);
        Step();
        return *button.GetComponent<RetryButton>();
    }
    RetryButton& Next() { return Button(*level().nextUI, *level().btnNext); }
    RetryButton& Retry() { return Button(*level().retryUI, *level().btnRetry); }
};

struct PayoutCase {
    int coinLevel;
    int payout;
};

// GoogleTest finds this by argument lookup and prints it in place of the struct's raw bytes.
void PrintTo(const PayoutCase& c, std::ostream* os) { *os << "coin level " << c.coinLevel; }

class PayoutTest : public LevelEndingTest, public ::testing::WithParamInterface<PayoutCase> {};

// The scene's base is 300, so each coin level adds 30: level 1 pays 330 and level 50 pays 300 +
// 1500 = 1800. Coins are compared as a difference, and the label must show the same sum.
TEST_P(PayoutTest, VictoryPaysTheBaseAndATenthPerCoinLevel) {
    data().SetLevelCoin(GetParam().coinLevel);
    const int before = data().GetCoin();
    level().ShowWinUI();
    EXPECT_EQ(data().GetCoin() - before, GetParam().payout);
    EXPECT_EQ(level().txtBonusCoin->text, "+" + std::to_string(GetParam().payout));
    EXPECT_TRUE(level().nextUI->activeSelf());
    EXPECT_FALSE(level().inGameUI->activeSelf());
    // The next button is held back at first and has to appear within 1.1 seconds.
    EXPECT_FALSE(level().btnNext->activeSelf());
    RunFor(1.1f);
    EXPECT_TRUE(level().btnNext->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(CoinLevels, PayoutTest,
                         ::testing::Values(PayoutCase{1, 330}, PayoutCase{2, 360}, PayoutCase{50, 1800}),
                         [](const ::testing::TestParamInfo<PayoutCase>& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // text from PrintTo, with its spaces, would not do.
                             return "CoinLevel" + std::to_string(param.param.coinLevel);
                         });

// The payout rule at the edges a scene or a store can give it: another base,
// a tenth that is not whole, no coin level, and sums past a 32-bit count.
TEST(PayoutRuleTest, TruncatesTheTenthAndStaysWithinACount) {
    struct Case {
        int bonusCoin;
        int levelCoin;
        int payout;
    };
    // In the large case the tenths alone come to another 2000000000; the sum of 4000000000 does
    // not fit an int, and the payout stops at 2000000000.
    const Case cases[] = {
        {300, 0, 300},                 // no coin level: the base alone
        {7, 3, 9},                     // 7 + trunc(2.1)
        {15, 1, 16},                   // 15 + trunc(1.5)
        {0, 20, 0},                    // no base, nothing to multiply
        {2000000000, 10, 2000000000},  // past the most paid at once
        {-100, 1, 0},                  // a negative base pays nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelEnding::Payout(c.bonusCoin, c.levelCoin), c.payout)
            << "bonusCoin " << c.bonusCoin << ", coin level " << c.levelCoin;
    }
}

// The count is set directly: from 1 the ending makes it 2 and prompts, from 2 it makes it 3 and
// does not.
TEST_F(LevelEndingTest, TheSecondEndingOfARunShowsTheRatingPromptAndTheThirdDoesNot) {
    for (const auto& [endingsBefore, prompt] : {std::pair{1, true}, std::pair{2, false}}) {
        TimePlay::instance->time = endingsBefore;
        // Hides the prompt left open by the round before, so the check sees only this ending's
        // effect.
        level().rateUI->SetActive(false);
        level().ShowWin();
        EXPECT_EQ(TimePlay::instance->time, endingsBefore + 1);
        EXPECT_EQ(level().rateUI->activeSelf(), prompt) << "ending " << endingsBefore + 1;
    }
}

// A full set of keys sends the player to the chest room first; the next panel and the coins have
// to wait.
TEST_F(LevelEndingTest, ThreeKeysOpenTheChestRoomBeforeAnyPayout) {
    data().SetKey(3);
    const int before = data().GetCoin();
    level().ShowWinUI();
    EXPECT_TRUE(level().chestUI->activeSelf());
    EXPECT_FALSE(level().nextUI->activeSelf());
    EXPECT_EQ(data().GetCoin(), before);
}

TEST_F(LevelEndingTest, WithoutAdsNextStoresTheLevelOnceAndRetryLeavesItAlone) {
    level().noADS = true;
    RetryButton& next = Next();
    next.NextLevel();
    next.NextLevel();  // a second tap while the scene load is pending
    // A fresh store starts at level 0, so 1 means that the second tap was ignored; the single log
    // line confirms it.
    EXPECT_EQ(data().GetLevel(), 1);
    EXPECT_EQ(LogCount(engine::LogKind::Info, "log completelevel"), 1);
    Step(2);
    ASSERT_TRUE(LevelDetail::instance);
    EXPECT_EQ(TimePlay::instance->time, 0) << "leaving without an ad counts no ending";

    // The flag was set on the controller that the load replaced, so the new one needs it again.
    level().noADS = true;
    Retry().RetryGame();
    Step(2);
    EXPECT_EQ(data().GetLevel(), 1);
    EXPECT_EQ(TimePlay::instance->time, 0);
}

// The picked-level flag is set before the load and must still count after it: the chosen level
// goes from 7 to 8 while the stored progress stays 0.
TEST_F(LevelEndingTest, AfterPickingALevelWinningAdvancesTheChosenLevelOnly) {
    TimePlay::instance->isClickLevel = true;
    data().SetLevelChoose(7);
    level().noADS = true;
    world.LoadSceneImmediate(1);  // the picked level starts
    Step();
    level().noADS = true;
    Next().NextLevel();
    EXPECT_EQ(data().GetLevelChoose(), 8);
    EXPECT_EQ(data().GetLevel(), 0);
    TimePlay::instance->isClickLevel = false;
}

}  // namespace
