#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/application.h"
#include "engine/ui/text.h"
#include "game/level/level_detail.h"
#include "game/level/retry_button.h"
#include "game/progress/reward_video.h"
#include "store/check_day.h"
#include "store/game_data.h"
#include "sdk/ad_screen/ad_screen.h"
#include "services/ads/admod_advertisement.h"
#include "services/ads/advertisment_synthetic.h"
#include "services/ads/vela_advertisement.h"
#include "tests/ads/ads_fixture.h"

using engine::LogKind;

namespace {

constexpr const char* kNoAds = "There is no more ads. Comeback later!";

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Counts names by their two ends, whatever stands between: "TypeAds_VelaAds_Reward" matches
// "TypeAds_" and "_Reward". The length check comes first because the unsigned subtraction would
// wrap for a name shorter than the suffix. An empty suffix matches every name with the prefix.
int CountPrefixed(const std::vector<std::string>& names, const std::string& prefix, const std::string& suffix) {
    return static_cast<int>(std::count_if(names.begin(), names.end(), [&](const std::string& n) {
        return n.rfind(prefix, 0) == 0 && n.size() >= suffix.size() &&
               n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0;
    }));
}

// What the viewer does once the video is up.
enum class Viewer { ClosesAtTheEnd, SkipsAtOnce, DoesNothing };

struct VideoCase {
    const char* name;
    const char* settings;
    Viewer viewer;
    bool paid;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class LoseVideoTest : public AdsFixture, public ::testing::WithParamInterface<VideoCase> {};

// The lose panel's video through the shipped scenes: 300 coins exactly once
// for a video watched to the end, nothing for any other ending; the flag is
// raised for the request and lowered a second after a paid video only.
TEST_P(LoseVideoTest, PaysOnlyForAVideoWatchedToTheEnd) {
    const VideoCase& c = GetParam();
    Configure(c.settings);
    Boot();
    LevelDetail* level = LevelDetail::instance.get();
    ASSERT_NE(level, nullptr);
    // The panel is opened by hand instead of losing a run; Tap finds only buttons active in the
    // hierarchy.
    level->retryUI->SetActive(true);
    const int before = Coins();
    const int videos = CheckDay::NumInDay;

    Tap("btnAdsRetry");
    EXPECT_TRUE(ShowAds());
    if (c.viewer == Viewer::ClosesAtTheEnd) {
        EXPECT_FALSE(Has("btnCloseAd")) << "the close control waits for the countdown";
        // Just past the five-second countdown, after which the close control exists.
        RunFor(5.1f);
        Tap("btnCloseAd");
        EXPECT_EQ(Coins(), before) << "the result comes after the tap, not inside it";
    } else if (c.viewer == Viewer::SkipsAtOnce) {
        // One frame is enough for a rewarded video to offer its skip control; an interstitial
        // holds it back for two seconds.
        Step();
        Tap("btnSkipAd");
    }
    RunFor(0.5f);
    EXPECT_EQ(Coins(), before + (c.paid ? 300 : 0));
    // Only a paid video counts towards the daily limit; a skipped or failed one leaves the count
    // alone.
    EXPECT_EQ(CheckDay::NumInDay, videos + (c.paid ? 1 : 0));
    // After a payment both buttons go away, so the same loss can't be paid twice. After any other
    // ending they stay for another try.
    EXPECT_EQ(level->btnAdsRetry->gameObject()->activeSelf(), !c.paid);
    EXPECT_EQ(level->btnAdsNext->gameObject()->activeSelf(), !c.paid);
    EXPECT_TRUE(ShowAds()) << "lowered one second after the payment, not at once";
    RunFor(0.7f);
    // By now 1.2 seconds have passed since the ad ended or was closed, so the one-second delay is
    // over. In unpaid rows nothing lowers the flag.
    EXPECT_EQ(ShowAds(), !c.paid);
    EXPECT_FALSE(sdk::AdScreen::IsShowing());

    const std::vector<std::string> names = events.Names();
    // The watch report is made for every ending, while the network report below is made for a paid
    // video only.
    EXPECT_TRUE(Contains(names, "WatchVideoReward_panel_LOSE"));
    EXPECT_EQ(CountPrefixed(names, "TypeAds_", "_Reward"), c.paid ? 1 : 0);
    // Nothing comes later either: one video, one payment at most.
    RunFor(8.0f);
    EXPECT_EQ(Coins(), before + (c.paid ? 300 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LoseVideoTest,
    ::testing::Values(VideoCase{"Completed", "{}", Viewer::ClosesAtTheEnd, true},
                      VideoCase{"ClosedEarly", "{}", Viewer::SkipsAtOnce, false},
                      VideoCase{"Skipped", R"({"vela": {"outcome": "skipped"}})", Viewer::DoesNothing, false},
                      VideoCase{"Failed", R"({"vela": {"outcome": "failed"}})", Viewer::DoesNothing, false},
                      VideoCase{"WatchedBySettings", R"({"vela": {"outcome": "finished", "seconds": 0.1}})",
                                Viewer::DoesNothing, true}),
    [](const auto& param) { return std::string(param.param.name); });

class PlacementTest : public AdsFixture {};

TEST_F(PlacementTest, NoVideoShowsTheNoticeAndPaysNothing) {
    Configure(R"({"vela": {"fill": false}})");
    Boot();
    LevelDetail* level = LevelDetail::instance.get();
    level->shopUI->SetActive(true);
    const int before = Coins();
    // No time is run before the checks below, so the notice has to be up by the time the tap
    // returns.
    Tap("btnAdsShop");
    EXPECT_TRUE(level->popupUI->activeSelf());
    EXPECT_EQ(level->txtNoti->text, kNoAds);
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    RunFor(2.0f);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(ShowAds()) << "a request that found no video leaves the flag raised";
    EXPECT_TRUE(Contains(events.Names(), "WatchVideoReward_panel_SHOP"));
    EXPECT_EQ(CountPrefixed(events.Names(), "TypeAds_", "_Reward"), 0);
}

TEST_F(PlacementTest, TheShopVideoStaysAndPaysEveryTime) {
    // Each pass runs 1.5 seconds: one for the video, and the rest leaves room for the 0.2-second
    // load, so the second tap finds a video ready.
    Configure(R"({"vela": {"outcome": "finished", "seconds": 1, "loadLatency": 0.2}})");
    Boot();
    LevelDetail* level = LevelDetail::instance.get();
    level->shopUI->SetActive(true);
    const int before = Coins();
    for (int i = 0; i < 2; ++i) {
        Tap("btnAdsShop");
        RunFor(1.5f);
    }
    // Two videos at 300 each. Unlike the lose panel's button, the shop's stays active after a
    // payment.
    EXPECT_EQ(Coins(), before + 600);
    EXPECT_TRUE(level->btnAdsShop->gameObject()->activeSelf());
    EXPECT_EQ(level->txtCoinShop->text, std::to_string(before + 600));
}

// What one rewarded placement should report when its video is watched to the end.
struct PlacementCase {
    const char* name;
    RewardedPlacement placement;
    // The watch report expected, or empty for none.
    const char* watchReport;
    // Whether a paid video also writes the TypeAds_..._Reward event; the chest keys write neither
    // report.
    bool reportsNetwork;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class RewardedPlacementTest : public AdsFixture, public ::testing::WithParamInterface<PlacementCase> {};

// Every rewarded placement of the game, watched to the end: its own reports
// and the reward once.
TEST_P(RewardedPlacementTest, ReportsAndRewardsAsItsRowSays) {
    const PlacementCase& c = GetParam();
    Configure(R"({"vela": {"outcome": "finished", "seconds": 0.1, "loadLatency": 0.2}})");
    Boot();
    RunFor(0.5f);
    int rewarded = 0;
    // Called for every row, including the one with an empty report, where it must write nothing.
    RewardVideo::ReportWatch(c.placement);
    RewardVideo::Watch(c.placement, [&rewarded] { ++rewarded; });
    EXPECT_TRUE(ShowAds());
    // Longer than the 0.1-second video but shorter than the one-second delay that lowers the flag,
    // which the next wait covers.
    RunFor(0.5f);
    EXPECT_EQ(rewarded, 1);
    RunFor(1.1f);
    EXPECT_FALSE(ShowAds()) << "lowered a second after the reward";
    const std::vector<std::string> names = events.Names();
    // Dereferencing reads the first character, which is zero for an empty string, so such a row
    // expects no event.
    EXPECT_EQ(CountPrefixed(names, "WatchVideoReward_", ""), *c.watchReport ? 1 : 0);
    if (*c.watchReport) {
        EXPECT_TRUE(Contains(names, std::string("WatchVideoReward_") + c.watchReport));
    }
    EXPECT_EQ(CountPrefixed(names, "TypeAds_", "_Reward"), c.reportsNetwork ? 1 : 0);
}

// Shared by the watched-to-the-end suite and the no-video loop below, so a new row is tested both
// ways.
const PlacementCase kPlacements[] = {
    {"WinPanel", RewardedPlacement::WinPanel, "panel_WIN", true},
    {"LosePanel", RewardedPlacement::LosePanel, "panel_LOSE", true},
    {"ShopPanel", RewardedPlacement::ShopPanel, "panel_SHOP", true},
    {"Upgrade", RewardedPlacement::Upgrade, "panel_UPGRADE", true},
    {"ChestKeys", RewardedPlacement::ChestKeys, "", false},
};

TEST_F(PlacementTest, EveryRewardedPlacementWithNoVideoShowsTheNoticeAndRewardsNothing) {
    Configure(R"({"vela": {"fill": false}})");
    Boot();
    LevelDetail* level = LevelDetail::instance.get();
    ASSERT_NE(level, nullptr);
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        // Hidden again on each pass; otherwise the notice left by the previous placement would
        // satisfy the check.
        level->popupUI->SetActive(false);
        bool rewarded = false;
        bool unavailable = false;
        RewardVideo::Watch(c.placement, [&rewarded] { rewarded = true; }, [&unavailable] { unavailable = true; });
        // The unavailable callback has already run when Watch returns, and the reward callback
        // must stay silent even later.
        EXPECT_TRUE(unavailable);
        EXPECT_TRUE(level->popupUI->activeSelf());
        EXPECT_EQ(level->txtNoti->text, kNoAds);
        RunFor(1.0f);
        EXPECT_FALSE(rewarded);
    }
    EXPECT_EQ(CountPrefixed(events.Names(), "TypeAds_", "_Reward"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RewardedPlacementTest,
    ::testing::ValuesIn(kPlacements),
    [](const auto& param) { return std::string(param.param.name); });

// One ending of a full-screen ad. There is no paid field: the continuation runs once in every row,
// and only its moment differs.
struct InterstitialCase {
    const char* name;
    const char* settings;
    Viewer viewer;
    // onDone runs at once (no ad) or after the ad, also when it failed to show.
    enum { AtOnce, AfterTheAd } done;
};

void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }

class InterstitialTest : public AdsFixture, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialTest, TheContinuationRunsWhenTheAdIsOver) {
    const InterstitialCase& c = GetParam();
    Configure(c.settings);
    // Reachability belongs to the device and not to the ad settings, so this row is picked out by
    // its name; renaming the row would drop the setup. The fixture's destructor clears it.
    if (std::string(c.name) == "NoNetwork") {
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    }
    Boot();
    int done = 0;
    LevelDetail::instance->ShowAdsFull([&done] { ++done; });
    EXPECT_TRUE(ShowAds());
    // Expected in every row, even those where no ad can be shown: the report follows the request,
    // not the result.
    EXPECT_EQ(CountPrefixed(events.Names(), "TypeAds_", "_Full"), 1) << "reported right after the request";
    EXPECT_EQ(done, c.done == InterstitialCase::AtOnce ? 1 : 0);
    if (c.viewer == Viewer::ClosesAtTheEnd) {
        RunFor(2.5f);
        EXPECT_TRUE(Has("btnSkipAd")) << "an interstitial can be skipped after two seconds";
        // Together with the wait above this makes 5.1 seconds, past the countdown, and the
        // continuation is still held until the ad is closed.
        RunFor(2.6f);
        EXPECT_EQ(done, 0);
        Tap("btnCloseAd");
    } else if (c.viewer == Viewer::SkipsAtOnce) {
        EXPECT_FALSE(Has("btnSkipAd"));
        RunFor(2.1f);
        Tap("btnSkipAd");
    }
    RunFor(0.5f);
    EXPECT_EQ(done, 1);
    // Long enough for a late second callback to show itself.
    RunFor(8.0f);
    EXPECT_EQ(done, 1) << "once only";
}

// Failed belongs with AfterTheAd because the request was accepted and the failure is reported
// later. With no fill or no network the continuation runs inside the call.
INSTANTIATE_TEST_SUITE_P(
    Endings, InterstitialTest,
    ::testing::Values(
        InterstitialCase{"Completed", "{}", Viewer::ClosesAtTheEnd, InterstitialCase::AfterTheAd},
        InterstitialCase{"ClosedEarly", "{}", Viewer::SkipsAtOnce, InterstitialCase::AfterTheAd},
        InterstitialCase{"Failed", R"({"vela": {"outcome": "failed"}})", Viewer::DoesNothing,
                         InterstitialCase::AfterTheAd},
        InterstitialCase{"NotAvailable", R"({"vela": {"fill": false}})", Viewer::DoesNothing,
                         InterstitialCase::AtOnce},
        InterstitialCase{"NoNetwork", "{}", Viewer::DoesNothing, InterstitialCase::AtOnce}),
    [](const auto& param) { return std::string(param.param.name); });

// An interstitial that fails to show stands in no one's way: Retry loads the
// level again and Next moves on, each on the first tap, and the ending is
// reported once.
struct FailedAdEnding {
    const char* name;
    // The handler to call on the retry panel's button, held as a member pointer so that one test
    // body serves both.
    void (RetryButton::*tap)();
    // The level in the store afterwards: Retry stays on 0, Next moves on to 1.
    int storedLevel;
    const char* event;
};

void PrintTo(const FailedAdEnding& c, std::ostream* os) { *os << c.name; }

class FailedInterstitialTest : public AdsFixture, public ::testing::WithParamInterface<FailedAdEnding> {};

TEST_P(FailedInterstitialTest, TheEndingGoesOnOnTheFirstTap) {
    const FailedAdEnding& c = GetParam();
    Configure(R"({"vela": {"outcome": "failed"}})");
    Boot();
    LevelDetail& level = *LevelDetail::instance;
    level.retryUI->SetActive(true);
    RunFor(1.1f);
    RetryButton& button = *level.btnRetry->GetComponent<RetryButton>();
    // Boot has already loaded scenes, so only the difference from this count matters.
    const int loads = world.sceneLoadCount();

    (button.*c.tap)();
    RunFor(1.0f);
    EXPECT_TRUE(Logged(LogKind::Error, "The ad failed to be shown."));
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(world.sceneLoadCount(), loads + 1) << "the level scene loads again";
    // The level scene has been replaced by now, so the checks use the world, the store and the
    // events instead of `level` and `button`, taken before the tap.
    EXPECT_EQ(GameData::instance->GetLevel(), c.storedLevel);
    const std::vector<std::string> names = events.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), c.event), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, FailedInterstitialTest,
    ::testing::Values(FailedAdEnding{"Retry", &RetryButton::RetryGame, 0, "LossLevel_0"},
                      FailedAdEnding{"Next", &RetryButton::NextLevel, 1, "CompleteLevel_0"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlacementTest, TheFacadeAsksNoNetworkForNullAndServesBothPreferencesThroughTheSecond) {
    Boot();
    int complete = 0, missing = 0;
    // The return value names the network asked. With Null the missing callback runs inside the
    // call and no ad screen opens.
    EXPECT_EQ(AdvertismentSynthetic::ShowVideoReward(TypeAds::Null, [&] { ++complete; }, [&] { ++missing; }),
              TypeAds::Null);
    EXPECT_EQ(missing, 1);
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    // A preference for Admob is still answered by VelaAds, which had a video, so `missing` stays
    // at 1.
    EXPECT_EQ(AdvertismentSynthetic::ShowVideoReward(TypeAds::Admob, [&] { ++complete; }, [&] { ++missing; }),
              TypeAds::VelaAds);
    EXPECT_TRUE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(missing, 1);
    // A second full-screen request while one is up fails to show, and goes on
    // as though it had been seen.
    int shown = 0;
    EXPECT_EQ(AdvertismentSynthetic::ShowInterstitial(TypeAds::VelaAds, [&] { ++shown; }), TypeAds::VelaAds);
    RunFor(0.2f);
    EXPECT_TRUE(Logged(LogKind::Error, "The ad failed to be shown."));
    EXPECT_EQ(shown, 1);
}

TEST_F(PlacementTest, TheDrawPrefersEachNetworkAboutHalfTheTime) {
    int vela = 0;
    // Each true comparison adds 1. The expected share is about 0.505 and the tolerance accepts
    // 0.465 to 0.545; for 2000 independent draws one standard deviation is about 0.011, so the
    // margin is over three of them.
    for (int i = 0; i < 2000; ++i) vela += AdvertismentSynthetic::DrawPreference() == TypeAds::VelaAds;
    // 50 odd against 49 even values.
    EXPECT_NEAR(vela / 2000.0, 50.0 / 99.0, 0.04);
    EXPECT_EQ(AdvertismentSynthetic::RewardText(TypeAds::VelaAds), "VelaAds_Reward");
    EXPECT_EQ(AdvertismentSynthetic::FullText(TypeAds::Admob), "Admob_Full");
}

TEST_F(PlacementTest, TheBannerAppearsAtTheFirstCheckThatFindsItReady) {
    // Slows down this one placement only, so that the request below is made long before a banner
    // exists.
    Configure(R"({"vela": {"placements": {"myBanner": {"loadLatency": 3}}}})");
    world.LoadSceneImmediate(0);
    Step();
    AdvertismentSynthetic::ShowBanner(4);
    // At 3.2 seconds the three-second load is over but no banner is up; by 3.8 it is. The waiting
    // request is served at a later check without the caller asking again.
    RunFor(3.2f);
    EXPECT_FALSE(Has("AdBanner VelaAds"));
    RunFor(0.6f);
    EXPECT_TRUE(Has("AdBanner VelaAds"));
    EXPECT_TRUE(Logged(LogKind::Info, "VelaAds: banner shown at place 4"));
}

TEST_F(PlacementTest, EveryLevelStartAsksForTheBottomBanner) {
    Boot();
    EXPECT_TRUE(Has("AdBanner VelaAds"));
    EXPECT_EQ(LogCount(LogKind::Info, "show banner"), 1);
    // The count goes from 1 to 2, so one level start makes exactly one request.
    LoadLevelAgain();
    EXPECT_EQ(LogCount(LogKind::Info, "show banner"), 2);
    EXPECT_TRUE(Logged(LogKind::Info, "VelaAds: banner shown at place 4"));
}

TEST_F(PlacementTest, BothAdaptersStayOneCopyEachThroughEveryLoad) {
    Boot();
    for (int i = 0; i < 3; ++i) LoadLevelAgain();
    world.LoadSceneImmediate(0);
    Step(2);
    // Three level reloads and a return to scene 0 must leave a single adapter of each kind. The
    // one setup line and the one warning below show that a second copy did turn up and was dropped
    // without setting itself up again.
    EXPECT_EQ(world.FindObjectsOfType<VelaAdvertisement>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<AdmodAdvertisement>(true).size(), 1u);
    EXPECT_EQ(LogCount(LogKind::Info, "[Game: Ads Vela] id 4523617"), 1);
    EXPECT_EQ(LogCount(LogKind::Warning, "[MonoSingleton] Class VelaAdvertisement is initialized multiple times"), 1);
}

}  // namespace
