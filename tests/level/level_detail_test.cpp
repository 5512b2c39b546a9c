/*
 * Drives the level controller through its public calls and buttons and checks labels, panels, time
 * scale, ad counters and analytics. The scene comes from LevelFixture, which builds it in code and
 * lets a test adjust the controller before it starts. Saved values and run counters carry over
 * from one Load to the next within a test, so a test sets them after a first Load and sees their
 * effect after a second. Waiting is done with RunFor, and several tests do it with the time scale
 * at 0.
 */
#include "game/level/level_detail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/core/time.h"
#include "engine/device/handheld.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "sdk/analytics/analytics.h"
#include "tests/level/level_fixture.h"

using engine::LogKind;
using engine::Time;

namespace {

using LevelDetailTest = LevelFixture;

TEST_F(LevelDetailTest, StartWritesTheLabelsOfAFreshInstall) {
    LevelDetail* level = Load();
    ASSERT_NE(level, nullptr);
    // The stored level starts at 0 and the label shows it plus one.
    EXPECT_EQ(Label(level->txtLV), "Level 1");
    EXPECT_EQ(Label(level->txtDame), "1");
    EXPECT_EQ(Label(level->txtHeal), "1");
    for (auto* coins : {&level->txtCoinInGame, &level->txtCoinShop, &level->txtCoinNext, &level->txtCoinRetry}) {
        EXPECT_EQ(Label(*coins), "0");
    }
    // The first level of a run keeps the title up until the player starts.
    EXPECT_TRUE(level->nameGame->activeSelf());
    EXPECT_FALSE(level->objLevel->activeSelf());
    for (const auto& key : level->listKey) EXPECT_FALSE(key->activeSelf());
}

TEST_F(LevelDetailTest, LevelLabelFollowsThePickedLevelAndBonusLevels) {
    // This load is needed only to create the instances that the next lines write to; the labels
    // are filled in when the following load starts.
    Load();
    GameData::instance->SetLevel(3);
    GameData::instance->SetLevelChoose(7);
    GameData::instance->SetKey(2);
    EXPECT_EQ(Label(Load()->txtLV), "Level 4");

    TimePlay::instance->isClickLevel = true;
    // With an ending already counted in this run, the title is skipped and the level display is
    // shown instead.
    TimePlay::instance->time = 1;
    LevelDetail* level = Load();
    // A picked level is shown as stored, 7, without the one added to the ordinary level.
    EXPECT_EQ(Label(level->txtLV), "Level 7");
    EXPECT_FALSE(level->nameGame->activeSelf());
    EXPECT_TRUE(level->objLevel->activeSelf());
    // Two keys are held, so the icons at indexes 0 and 1 are lit and the one at 2 stays dark.
    EXPECT_TRUE(level->listKey[1]->activeSelf());
    EXPECT_FALSE(level->listKey[2]->activeSelf());

    // The bonus flag wins over the picked level, which is still set from above. The space at the
    // end is part of the label.
    EXPECT_EQ(Label(Load([](LevelDetail& d) { d.bonusLevel = true; })->txtLV), "Bonus Level ");
}

TEST_F(LevelDetailTest, EverySecondOpeningOfEachPanelGoesThroughAnInterstitial) {
    LevelDetail* level = Load();
    TimePlay* run = TimePlay::instance.get();
    for (int opening = 1; opening <= 4; ++opening) {
        SCOPED_TRACE(opening);
        level->PauseGame(true);
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_TRUE(level->settingUI->activeSelf());
        // Openings 2 and 4 raise the flag, 1 and 3 do not.
        EXPECT_EQ(run->showAds, opening % 2 == 0);
        // The ad flag drops a second later even though the game is frozen.
        RunFor(1.1f);
        EXPECT_FALSE(run->showAds);
        level->PauseGame(false);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_FALSE(level->settingUI->activeSelf());
    }
    // Four openings and four closings were made, and only the openings are in the count.
    EXPECT_EQ(run->timeClickSetting, 4);

    // Each panel counts on its own; closing never counts.
    level->ShowShop(true);
    EXPECT_FALSE(run->showAds);
    level->ShowShop(false);
    level->ShowShop(true);
    EXPECT_TRUE(run->showAds);
    EXPECT_TRUE(level->shopUI->activeSelf());
    level->ShowLevel(true);
    EXPECT_EQ(run->timeClickShop, 2);
    EXPECT_EQ(run->timeClickLevel, 1);
    EXPECT_TRUE(level->levelUI->activeSelf());
}

TEST_F(LevelDetailTest, WithoutAdsNoOpeningCountsOrShowsAnAd) {
    LevelDetail* level = Load([](LevelDetail& d) { d.noADS = true; });
    // Two rounds, because with ads on the second opening of a panel is the one that would show an
    // ad.
    for (int i = 0; i < 2; ++i) {
        level->PauseGame(true);
        level->ShowShop(true);
        level->ShowLevel(true);
    }
    TimePlay* run = TimePlay::instance.get();
    EXPECT_EQ(run->timeClickSetting + run->timeClickShop + run->timeClickLevel, 0);
    EXPECT_FALSE(run->showAds);
    EXPECT_TRUE(level->settingUI->activeSelf() && level->shopUI->activeSelf() && level->levelUI->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(LevelDetailTest, CoinsNoticeAndVibration) {
    LevelDetail* level = Load();
    level->CollectCoins(3);
    level->AddCoins(300);
    EXPECT_EQ(GameData::instance->GetCoin(), 303);
    EXPECT_EQ(Label(level->txtCoinShop), "303");
    EXPECT_EQ(Label(level->txtCoinRetry), "303");

    level->ShowNoti("You don't have enough coin.");
    EXPECT_TRUE(level->popupUI->activeSelf());
    EXPECT_EQ(Label(level->txtNoti), "You don't have enough coin.");

    int buzzes = 0;
    // The lambda holds a reference to the local counter, so it has to be taken out again before
    // the test returns.
    engine::Handheld::SetVibrator([&] { ++buzzes; });
    level->Vibrate();
    GameData::instance->SetVibrate(0);
    // With the setting at 0 this call must neither buzz nor log, which leaves both counts at 1.
    level->Vibrate();
    engine::Handheld::SetVibrator({});
    EXPECT_EQ(buzzes, 1);
    EXPECT_EQ(LogCount(LogKind::Info, "vibrate"), 1);
}

TEST_F(LevelDetailTest, VideoButtonsReportTheirPanelAtTheClickAndSayNoVideoIsReady) {
    const auto file = std::filesystem::temp_directory_path() / ("varnok_level_events_" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    sdk::Analytics::Open(file.string());
    LevelDetail* level = Load();
    level->btnAdsRetry->onClick.Invoke();
    level->btnAdsShop->onClick.Invoke();
    // Closed before the file is read, so that the events are in it.
    sdk::Analytics::Close();

    std::ifstream in(file);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string events((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    EXPECT_NE(events.find("WatchVideoReward_panel_LOSE"), std::string::npos) << events;
    EXPECT_NE(events.find("WatchVideoReward_panel_SHOP"), std::string::npos) << events;
    EXPECT_TRUE(level->popupUI->activeSelf());
    EXPECT_EQ(Label(level->txtNoti), "There is no more ads. Comeback later!");
}

TEST_F(LevelDetailTest, RetryButtonComesBackASecondLaterEvenWhenFrozen) {
    LevelDetail* level = Load();
    level->DelayShowRetry();
    EXPECT_FALSE(level->btnRetry->activeSelf());
    // Frozen after the delay has begun: the wait has to run on unscaled time. At 0.9 s the button
    // is still hidden, at 0.9 + 0.2 = 1.1 s it is back.
    Time::timeScale = 0.0f;
    RunFor(0.9f);
    EXPECT_FALSE(level->btnRetry->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(level->btnRetry->activeSelf());
}

}  // namespace
