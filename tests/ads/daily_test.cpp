/*
 * Checks the two rules that hang on the calendar date: the count of videos watched today and the
 * daily prize. Tests move the wall clock and write stored preferences by hand to imitate earlier
 * runs, other days and a clock set wrongly. The video counter lives in a static that SaveData
 * writes out and LoadData restores or clears. The prize tests boot the level first, because the
 * payment is made by a handler that comes with it, and then compare coins before and after a
 * claim.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/level/level_detail.h"
#include "store/check_day.h"
#include "store/game_data.h"
#include "sdk/daily_rewards/daily_rewards.h"
#include "sdk/daily_rewards/daily_rewards_interface.h"
#include "services/ads/admod_advertisement.h"
#include "tests/ads/ads_fixture.h"

using engine::LogKind;
using engine::PlayerPrefs;
using engine::WallClock;

namespace {

// The parse result is dereferenced directly, so the text has to be a valid time in the form of
// kStart.
void SetClock(const char* text) { WallClock::Set(*WallClock::Parse(text)); }

class CheckDayTest : public AdsFixture {};

TEST_F(CheckDayTest, CountsTheDaysVideosAcrossRunsAndStartsAgainOnANewDay) {
    // First start.
    CheckDay::NumInDay = 7;
    // No day is stored yet, so the load has to replace the leftover 7 with 0 instead of keeping
    // what the static held.
    CheckDay::LoadData();
    EXPECT_EQ(PlayerPrefs::GetString("LastDayPlay"), "2026-12-22 00:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt("firstCheckDay"), 1);
    EXPECT_EQ(CheckDay::NumInDay, 0);

    // Two videos, a normal quit, and a second start the same day.
    CheckDay::CountVideo();
    CheckDay::CountVideo();
    CheckDay::SaveData();
    // Clearing the static imitates a new process: the 2 expected below can then come only from the
    // preferences.
    CheckDay::NumInDay = 0;
    SetClock("2026-12-22T23:59:00");
    CheckDay::LoadData();
    EXPECT_EQ(CheckDay::NumInDay, 2);
    EXPECT_TRUE(Logged(LogKind::Info, "====> to day == last day"));

    // A later day.
    SetClock("2026-12-23T00:00:05");
    // Only 65 seconds have passed since the last load, from 23:59:00 to 00:00:05, yet the count
    // restarts because dates are compared, not elapsed time.
    CheckDay::LoadData();
    EXPECT_EQ(CheckDay::NumInDay, 0);
    EXPECT_EQ(PlayerPrefs::GetString("LastDayPlay"), "2026-12-23 00:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt("countInDay"), 0);

    // The clock moved back: only equality of days counts, so it is another day.
    CheckDay::CountVideo();
    // Saving stores a count of 1 under the 23rd, so the 0 after the next load proves a reset and
    // not merely an empty store.
    CheckDay::SaveData();
    SetClock("2026-12-22T12:00:00");
    CheckDay::LoadData();
    EXPECT_EQ(CheckDay::NumInDay, 0);
    EXPECT_EQ(PlayerPrefs::GetString("LastDayPlay"), "2026-12-22 00:00:00");
}

TEST_F(CheckDayTest, TheDailyLimitIsStrictlyLessAndTheCountSavedOnQuit) {
    Boot();
    AdmodAdvertisement* admob = AdmodAdvertisement::Instance();
    ASSERT_NE(admob, nullptr);
    const int limit = admob->adsData->limitVideoReward;
    ASSERT_GT(limit, 0);
    // One below the limit still allows a video; at the limit the answer turns to no, so exactly
    // `limit` videos fit in a day.
    CheckDay::NumInDay = limit - 1;
    EXPECT_TRUE(admob->CheckLimitVideo());
    CheckDay::NumInDay = limit;
    EXPECT_FALSE(admob->CheckLimitVideo());
    EXPECT_TRUE(Logged(LogKind::Info, "video in day = " + std::to_string(limit) + "    limitvideo = " +
                                          std::to_string(limit)));
    // Nothing here calls SaveData, so the stored count can only come from the quit notification.
    world.NotifyApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetInt("countInDay"), limit);
}

class DailyRewardTest : public AdsFixture {
protected:
    // Looked up through the current level on each call, so it needs a booted level and follows a
    // reload.
    sdk::DailyRewardsInterface* Panel() {
        return LevelDetail::instance->panelDaily->GetComponent<sdk::DailyRewardsInterface>();
    }
    // The calendar counts as shown by its canvas being enabled, not by the panel object being
    // active.
    bool CalendarShown() { return LevelDetail::instance->panelDaily->GetComponent<engine::Canvas>()->enabled(); }
};

TEST_F(DailyRewardTest, AClaimPaysTheDaysCoinsAndStoresTheRunningTotal) {
    // The running total starts at a different number from the coins so the two can't be confused:
    // day 1 pays 50, taking this from 200 to 250 and the coins from 120 to 170.
    PlayerPrefs::SetInt("MY_REWARD_KEY", 200);
    Boot();
    GameData::instance->SetCoin(120);
    EXPECT_TRUE(CalendarShown()) << "a ready prize is offered as the level opens";
    // Read before the tap, as the claim itself raises it by one.
    const int timePlay = GameData::instance->GetTimePlay();
    Tap("btnClaim");
    EXPECT_EQ(GameData::instance->GetCoin(), 170);
    EXPECT_EQ(PlayerPrefs::GetInt("MY_REWARD_KEY"), 250);
    EXPECT_EQ(GameData::instance->GetTimePlay(), timePlay + 1);
    EXPECT_EQ(GameData::instance->GetTimeReward(), "2026-12-22 09:30:02");
    EXPECT_EQ(LevelDetail::instance->txtCoinInGame->text, "170");
    EXPECT_TRUE(Logged(LogKind::Info, "coins"));
    EXPECT_TRUE(Logged(LogKind::Info, "50"));
}

TEST_F(DailyRewardTest, OneClaimADayWhateverTheClockDoes) {
    Boot();
    sdk::DailyRewards& calendar = sdk::DailyRewards::Instance();
    ASSERT_TRUE(calendar.Claim());
    const int coins = GameData::instance->GetCoin();
    EXPECT_FALSE(calendar.Claim()) << "second claim the same day";
    Step();
    EXPECT_FALSE(Panel()->readyToClaim);

    // The button now tells when the next prize is due: midnight, 14:29:58 away.
    LevelDetail::instance->OnClickDailyReward();
    EXPECT_EQ(LevelDetail::instance->txtNoti->text, "Next reward in 14:29:58.");
    EXPECT_TRUE(LevelDetail::instance->popupUI->activeSelf());

    // The clock now stands before the stored claim. That claim still blocks a new one, and the
    // wait is counted from 09:00:00 to the coming midnight, 15 hours.
    SetClock("2026-12-21T09:00:00");  // moved back a day
    EXPECT_FALSE(calendar.IsReady());
    EXPECT_EQ(calendar.TimeDueText(), "Next reward in 15:00:00");
    PlayerPrefs::SetString(sdk::DailyRewards::kLastClaimKey, "99999999999");  // far in the future
    SetClock("2026-12-22T20:00:00");
    EXPECT_FALSE(calendar.IsReady());
    EXPECT_FALSE(calendar.Claim());
    EXPECT_EQ(GameData::instance->GetCoin(), coins);

    SetClock("2026-12-23T00:00:01");
    // Ten seconds before 00:00:01 is 23:59:51 on the day before, so a prize is ready again after
    // ten seconds: a new date is enough, not a full 24 hours.
    PlayerPrefs::SetString(sdk::DailyRewards::kLastClaimKey, std::to_string(WallClock::NowSeconds() - 10));
    EXPECT_TRUE(calendar.IsReady());
    PlayerPrefs::SetString(sdk::DailyRewards::kLastClaimKey, "yesterday");
    EXPECT_TRUE(calendar.IsReady()) << "an unreadable claim time is no claim";
}

TEST_F(DailyRewardTest, TheDaysGoRoundTheWeekOneClaimAtATime) {
    Boot();
    sdk::DailyRewards& calendar = sdk::DailyRewards::Instance();
    const int start = GameData::instance->GetCoin();
    int paid = 0;
    for (int day = 1; day <= 8; ++day) {
        // Days 1 to 8 become 22 to 29 December, one claim on each date, so no claim is refused as
        // a second one that day.
        SetClock(("2026-12-" + std::to_string(21 + day) + "T08:00:00").c_str());
        EXPECT_EQ(calendar.NextDay(), day == 8 ? 1 : day);
        // The amount has to be read before Claim, which moves NextDay on.
        paid += calendar.GetReward(calendar.NextDay()).reward;
        ASSERT_TRUE(calendar.Claim());
    }
    EXPECT_EQ(GameData::instance->GetCoin(), start + paid);
    // The seven prizes add up to 1550, and the eighth claim pays day 1's 50 again, 1600 in all.
    EXPECT_EQ(paid, 50 + 100 + 150 + 200 + 250 + 300 + 500 + 50);
    // Valid days run from 1 to 7; a number on either side pays nothing.
    EXPECT_EQ(calendar.GetReward(0).reward, 0);
    EXPECT_EQ(calendar.GetReward(8).reward, 0);
}

TEST_F(DailyRewardTest, TheClaimHandlerGoesWithTheLevel) {
    Boot();
    // With Boot's own level this makes three level starts. A handler left behind by an earlier one
    // would pay another 50 for the same claim.
    LoadLevelAgain();
    LoadLevelAgain();
    const int coins = GameData::instance->GetCoin();
    ASSERT_TRUE(sdk::DailyRewards::Instance().Claim());
    EXPECT_EQ(GameData::instance->GetCoin(), coins + 50) << "one level scene, one payment";
    EXPECT_EQ(LogCount(LogKind::Info, "Daily rewards: day 1 claimed"), 1);
}

TEST_F(DailyRewardTest, AClaimFromTheFutureCountsAsTodaysAndTheCalendarOpensAfterMidnight) {
    // Claimed while the device's clock stood years ahead.
    PlayerPrefs::SetString(sdk::DailyRewards::kLastClaimKey,
                           std::to_string(WallClock::ToSeconds(*WallClock::Parse("2031-05-01T12:00:00"))));
    // Both keys are written before Boot so that the level opens with this claim already in the
    // store.
    PlayerPrefs::SetInt(sdk::DailyRewards::kLastDayKey, 3);
    Boot();
    sdk::DailyRewards& calendar = sdk::DailyRewards::Instance();
    EXPECT_FALSE(Panel()->readyToClaim);
    EXPECT_FALSE(CalendarShown());
    // The text is true: the next prize comes at the coming midnight.
    const std::int64_t midnight = WallClock::ToSeconds(*WallClock::Parse("2026-12-23T00:00:00"));
    // The wait is measured from the device's present time; counting from the stored 2031 claim
    // would give years.
    EXPECT_EQ(calendar.SecondsUntilNext(), midnight - WallClock::NowSeconds());
    const std::int64_t stored = std::stoll(PlayerPrefs::GetString(sdk::DailyRewards::kLastClaimKey));
    EXPECT_LE(stored, WallClock::NowSeconds());
    EXPECT_GT(stored, WallClock::NowSeconds() - 10) << "stored again as made today";
    int lines = 0;
    // The logged line goes on with a time, so only its fixed beginning is compared; each match
    // adds 1.
    for (const auto& line : log().lines) lines += line.text.rfind("Daily rewards: the last claim is stored at ", 0) == 0;
    EXPECT_EQ(lines, 1);

    SetClock("2026-12-23T00:00:01");
    EXPECT_TRUE(calendar.IsReady());
    const int coins = GameData::instance->GetCoin();
    ASSERT_TRUE(calendar.Claim());
    EXPECT_EQ(GameData::instance->GetCoin(), coins + 200) << "day 4 follows the day 3 of the claim from the future";
}

TEST_F(DailyRewardTest, ARewardTableWithANegativeAmountIsRefusedWithOneLine) {
    // Only the middle row is wrong. Day 2 reading 100 afterwards shows that the built-in table has
    // taken over.
    sdk::DailyRewardsTable table{{{50, "coins"}, {-1000, "coins"}, {150, "coins"}}};
    sdk::DailyRewards& calendar = sdk::DailyRewards::Instance();
    calendar.SetTable(&table);
    EXPECT_EQ(calendar.GetReward(2).reward, 100) << "the built-in round";
    EXPECT_EQ(LogCount(LogKind::Error, "Daily rewards: day 2 of the reward table pays -1000, below 0; the table is "
                                       "refused and the built-in one used"),
              1);
    // The calendar was handed the address of a local table, so it must let go of it before the
    // table leaves scope.
    calendar.SetTable(nullptr);
}

// Another tool's coin of another type reads as that number, and the claim adds to it.
TEST_F(DailyRewardTest, ACoinStoredAsARealOrAsTextIsPaidOnto) {
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText ? "text" : "real");
        // Both passes run on the same date, so the first pass's claim has to be wiped too, or the
        // second claim would be refused.
        PlayerPrefs::DeleteAll();
        if (asText) {
            PlayerPrefs::SetString("coin", "5000");
        } else {
            PlayerPrefs::SetFloat("coin", 5000.0f);
        }
        PlayerPrefs::SetInt("_FirstTime", 0);
        Boot();
        EXPECT_EQ(LevelDetail::instance->txtCoinInGame->text, "5000");
        ASSERT_TRUE(sdk::DailyRewards::Instance().Claim());
        EXPECT_EQ(GameData::instance->GetCoin(), 5050);
        // The fallback comes back when the key holds no text, which shows that the claim replaced
        // the stored text or real.
        EXPECT_EQ(PlayerPrefs::GetString("coin", "an int"), "an int") << "stored as a whole number again";
    }
}

}  // namespace
