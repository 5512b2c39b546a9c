/*
 * Drives the two ad adapters through loading, showing and closing ads, and checks the rewards, log
 * lines and fallbacks that follow. The tests that call Boot work on what it sets up; the last two
 * add the adapters themselves and so decide what exists and when. RunFor gives requests and close
 * events time to arrive, so shortening or dropping a wait can make the next check look too early.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/scenes/scenes.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "store/check_day.h"
#include "sdk/ad_screen/ad_screen.h"
#include "sdk/admob_ads/admob_ads.h"
#include "services/ads/admod_advertisement.h"
#include "services/ads/advertisment_synthetic.h"
#include "services/ads/vela_advertisement.h"
#include "tests/ads/ads_fixture.h"

using engine::LogKind;

namespace {

class AdmodTest : public AdsFixture {};

TEST_F(AdmodTest, TestModeHandsTheSdkOnlyThePublishedTestIdentifiers) {
    Boot();
    const AdsData& data = *AdmodAdvertisement::Instance()->adsData;
    ASSERT_TRUE(data.isTest);
    EXPECT_EQ(LogCount(LogKind::Info, "[Game: Ads Adsmob] Key Test"), 1);
    EXPECT_FALSE(Logged(LogKind::Info, "[Game: Ads Adsmob] admob_app_id"));
    EXPECT_EQ(AdmodAdvertisement::admob_app_id, data.testIds.app);
    EXPECT_TRUE(sdk::admob::IsAppId(AdmodAdvertisement::admob_app_id));
    // This loop checks the form only, which swapped identifiers would also pass; the reward
    // identifier is therefore compared by value at the end.
    for (const std::string* id : {&AdmodAdvertisement::admob_Banner_id, &AdmodAdvertisement::admob_Interstitial_id,
                                  &AdmodAdvertisement::admob_Reward_id, &AdmodAdvertisement::admob_Open_id}) {
        EXPECT_TRUE(sdk::admob::IsAdUnitId(*id)) << *id;
    }
    EXPECT_EQ(AdmodAdvertisement::admob_Reward_id, data.testIds.videoReward);
}

TEST_F(AdmodTest, OwnIdentifiersAreLoggedOneLineEachAndABadOneFailsToLoad) {
    Boot();
    AdmodAdvertisement* admob = AdmodAdvertisement::Instance();
    // The changes go into a copy, so the data object that Boot set up is left as it was for anyone
    // else holding it.
    auto own = std::make_shared<AdsData>(*admob->adsData);
    own->isTest = false;
    // An app identifier has a tilde before its last part and an ad unit identifier a slash, so
    // these two are well formed and the interstitial's text is neither.
    own->idAndroid = "ca-app-pub-1234567890123456~1234567890";
    own->videoReward = {true, "ca-app-pub-1234567890123456/0000000001", ""};
    own->interstitial = {false, "not an id", ""};
    admob->adsData = own;
    // Drops the interstitial left from Boot, which could otherwise answer the later checks in
    // place of the one with the bad identifier.
    admob->interstitial = nullptr;
    admob->ActivateAdmob();
    EXPECT_TRUE(Logged(LogKind::Info, "[Game: Ads Adsmob] admob_app_idca-app-pub-1234567890123456~1234567890"));
    EXPECT_TRUE(Logged(LogKind::Info, "[Game: Ads Adsmob] admob_Interstitial_idnot an id"));
    EXPECT_TRUE(Logged(LogKind::Info, "[Game: Ads Adsmob] admob_Open_id"));
    RunFor(1.5f);
    EXPECT_TRUE(admob->checkHasVideo());
    EXPECT_FALSE(admob->checkHasInterstitial()) << "never requested: not loaded, and a request starts";
    // Waits for the request that the check above started. The answer is still false afterwards,
    // which tells a failed load from one that was merely slow.
    RunFor(1.5f);
    EXPECT_FALSE(admob->checkHasInterstitial());
}

TEST_F(AdmodTest, ARewardedVideoCountsBeforeItsRewardRunsAndOnlyWhenEarned) {
    Boot();
    AdmodAdvertisement* admob = AdmodAdvertisement::Instance();
    ASSERT_TRUE(admob->checkHasVideo());
    // The count is static and need not be 0 here, so the test compares against its value at this
    // point.
    const int before = CheckDay::NumInDay;
    // A count is never -1 here, so this value means the reward callback has not run.
    int countSeen = -1;
    admob->ShowVideoReward([&countSeen] { countSeen = CheckDay::NumInDay; });
    EXPECT_TRUE(Has("btnSkipAd"));
    Tap("btnSkipAd");
    RunFor(0.2f);
    EXPECT_EQ(countSeen, -1) << "closed early: no reward";
    EXPECT_TRUE(Logged(LogKind::Info, "HandleRewardedAdClosed event received"));
    EXPECT_FALSE(admob->checkHasVideo()) << "a fresh request is loading";
    RunFor(1.2f);
    ASSERT_TRUE(admob->checkHasVideo());
    // The callback records the count it sees. Starting from 0 it must see 1; if the reward ran
    // before the video was counted, it would see 0.
    admob->ShowVideoReward([&countSeen] { countSeen = CheckDay::NumInDay; });
    // This video plays for 5.1 seconds and is left through btnCloseAd, the path that earns the
    // reward, unlike btnSkipAd above.
    RunFor(5.1f);
    Tap("btnCloseAd");
    RunFor(0.2f);
    EXPECT_EQ(countSeen, before + 1);
    // One more in total, although two videos were shown: the skipped one added nothing.
    EXPECT_EQ(CheckDay::NumInDay, before + 1);
    EXPECT_TRUE(Logged(LogKind::Info, "HandleRewardedAdOpening event received"));
}

TEST_F(AdmodTest, TheAppOpenAdShowsOnceAtATimeAndLoadsAgainWhenDismissed) {
    Boot();
    AdmodAdvertisement* admob = AdmodAdvertisement::Instance();
    ASSERT_TRUE(admob->ad);
    admob->ShowOpen();
    RunFor(0.1f);
    EXPECT_TRUE(AdmodAdvertisement::isShowingAdOpen);
    // Asked again while the first ad is up; the log line still appears once, so the second call
    // showed nothing.
    admob->ShowOpen();
    EXPECT_EQ(LogCount(LogKind::Info, "show ads open"), 1);
    EXPECT_TRUE(Logged(LogKind::Info, "Received paid event. (currency: USD, value: 1200"));
    RunFor(5.1f);
    Tap("btnCloseAd");
    RunFor(0.1f);
    EXPECT_FALSE(AdmodAdvertisement::isShowingAdOpen);
    EXPECT_TRUE(Logged(LogKind::Info, "Closed app open ad"));
    // The used ad is dropped on dismissal, so there is none to show until the replacement arrives.
    EXPECT_FALSE(admob->ad);
    RunFor(1.1f);
    EXPECT_TRUE(admob->ad) << "the next one loaded";
}

TEST_F(AdmodTest, TheShippedDemoPanelRewardsOnlyAFinishedVideo) {
    Boot();
    engine::GameObject* panel = world.Find("Canvas/adsDemoUI", true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf()) << "shipped switched off";
    // The buttons and texts used below belong to this panel, so it is switched on before they are
    // needed.
    panel->SetActive(true);
    auto* notice = world.Find("Canvas/adsDemoUI/Card/txtNotice")->GetComponent<engine::Text>();
    engine::GameObject* option = world.Find("Canvas/adsDemoUI/Card/Option");

    Tap("btnVelaVideo");
    Tap("btnSkipAd");
    RunFor(0.2f);
    EXPECT_EQ(notice->text, "");
    // Leaves time for the next video to load after the skipped one.
    RunFor(1.0f);
    Tap("btnVelaVideo");
    RunFor(5.1f);
    // Playing to the end is not enough by itself: the notice changes only once the ad has been
    // closed.
    EXPECT_EQ(notice->text, "");
    Tap("btnCloseAd");
    RunFor(0.2f);
    EXPECT_EQ(notice->text, "reward complete");

    Tap("btnAdmobVideo");
    RunFor(5.1f);
    // Option is visible while the video is still up and hidden again after it closes.
    EXPECT_TRUE(option->activeSelf());
    Tap("btnCloseAd");
    RunFor(0.2f);
    EXPECT_TRUE(Logged(LogKind::Info, "Show Video complete"));
    EXPECT_FALSE(option->activeSelf());

    Tap("btnAdmobInterstitial");
    EXPECT_TRUE(sdk::AdScreen::IsShowing());
}

TEST_F(AdmodTest, BeforeInitialisationTheSecondNetworkIsAskedToStartAndAnswersNotReady) {
    world.CreateGameObject("VelaAdvertisement")->AddComponent<VelaAdvertisement>();
    EXPECT_FALSE(sdk::VelaAds::IsInitialized());
    // The same question is put twice with only a wait between: false while the kit is not
    // initialised, true 1.6 seconds later.
    EXPECT_FALSE(VelaAdvertisement::Instance()->CheckHasVideoReward());
    RunFor(1.6f);
    EXPECT_TRUE(VelaAdvertisement::Instance()->CheckHasVideoReward());
}

// Ad identifier assets that are missing or broken: one line each, and every
// placement still finds its way on.
class BrokenAdDataTest : public testing_support::TestWorld {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    BrokenAdDataTest() : dir_(std::filesystem::temp_directory_path() / ("varnok_adsdata_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "assets");
        // Gives one file the wrong type, text where isTest needs a boolean, and leaves
        // VelaAdsData.json out, so one test covers both a broken and a missing asset.
        std::ofstream(dir_ / "assets" / "AdmodData.json") << R"({"type": "AdsData", "fields": {"isTest": "yes"}})";
        AdsFixtureSettings();
        varnok::RegisterScenes(world, dir_.string());
    }
    ~BrokenAdDataTest() override { std::filesystem::remove_all(dir_); }
    static void AdsFixtureSettings() {
        sdk::VelaAds::Configure({});
        sdk::admob::Configure({});
    }
    std::filesystem::path dir_;
};

TEST_F(BrokenAdDataTest, OneLineEachAndTheFallbacksRun) {
    world.CreateGameObject("Ads")->AddComponent<AdmodAdvertisement>();
    world.CreateGameObject("Vela")->AddComponent<VelaAdvertisement>();
    RunFor(2.0f);
    // The data reader's own line for each file; the adapters add none.
    std::vector<std::string> errors;
    for (const auto& line : log().lines) {
        if (line.kind == LogKind::Error) errors.push_back(line.text);
    }
    ASSERT_EQ(errors.size(), 2u);
    // The errors come in the order in which the two adapters were created above, so swapping those
    // lines would swap these.
    EXPECT_NE(errors[0].find("AdmodData.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("VelaAdsData.json"), std::string::npos) << errors[1];
    // With neither network usable both calls return Null, yet each runs its fallback callback
    // exactly once, so a caller waiting for it can carry on.
    int missing = 0, done = 0;
    EXPECT_EQ(AdvertismentSynthetic::ShowVideoReward(TypeAds::VelaAds, nullptr, [&] { ++missing; }), TypeAds::Null);
    EXPECT_EQ(AdvertismentSynthetic::ShowInterstitial(TypeAds::Admob, [&] { ++done; }), TypeAds::Null);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(AdvertismentSynthetic::CheckHasVideo());
    EXPECT_FALSE(AdvertismentSynthetic::CheckHasVideoOnDay());
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
}

}  // namespace
