/*
 * Checks how the wall clock reads dates, then the two simulated ad networks: how their settings
 * are read, when they answer and what a new configuration drops. The ad tests share a pattern:
 * Configure takes latencies from JSON, a call starts something, RunFor or Step moves time on, and
 * state and log are checked. Configuration and reachability are static, so StandInTest puts them
 * back after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/device/application.h"
#include "engine/device/wall_clock.h"
#include "sdk/ad_screen/ad_banner.h"
#include "sdk/ad_screen/ad_unit_settings.h"
#include "sdk/ad_screen/sdk_host.h"
#include "sdk/admob_ads/admob_ads.h"
#include "sdk/vela_ads/vela_ads.h"
#include "tests/support/test_world.h"

using engine::LogKind;
using engine::WallClock;

namespace {

TEST(WallClockTest, ReadsTheCommandLineFormsAndRefusesImpossibleDates) {
    struct Case {
        std::string text;
        std::optional<engine::LocalDateTime> expected;
    };
    // Used three ways below: taken after a dot, refused when an x follows the digits, and refused
    // without the dot, where the digits run straight on from the seconds.
    const std::string longFraction(60000, '7');
    // A zone is accepted after a time but does not shift it: 23:59:59+02:00 stays 23:59:59. A
    // fraction needs seconds before it and is dropped, so 07.25 reads as 7. February 29 passes in
    // 2028, a leap year, and fails in 2027.
    const Case cases[] = {
        {"2026-12-22", engine::LocalDateTime{2026, 12, 22, 0, 0, 0}},
        {"2026-12-22T09:30", engine::LocalDateTime{2026, 12, 22, 9, 30, 0}},
        {"2026-12-22 09:30:07.25Z", engine::LocalDateTime{2026, 12, 22, 9, 30, 7}},
        {"2028-02-29T23:59:59+02:00", engine::LocalDateTime{2028, 2, 29, 23, 59, 59}},
        {"2027-02-29", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-12-22T24:00", std::nullopt},
        {"2026-12-22T09:30+0200", engine::LocalDateTime{2026, 12, 22, 9, 30, 0}},
        // Read in one pass: a fraction of any length costs no stack.
        {"2026-12-22T09:30:00." + longFraction, engine::LocalDateTime{2026, 12, 22, 9, 30, 0}},
        {"2026-12-22T09:30:00." + longFraction + "x", std::nullopt},
        {"2026-12-22T09:30:00" + longFraction, std::nullopt},
        {"2026-12-22T09:30:00.", std::nullopt},
        {"2026-12-22T09:30.5", std::nullopt},
        {"2026-12-22Z", std::nullopt},
        {"2026-12-22T09:30:00+02", std::nullopt},
        {"2026-1-22", std::nullopt},
        {"22/12/2026", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(WallClock::Parse(c.text), c.expected);
    }
    // A moment before 1970 must survive the round trip too; Format puts a space where the text had
    // a T.
    EXPECT_EQ(WallClock::Format(*WallClock::Parse("1969-12-31T23:59:59")), "1969-12-31 23:59:59");
    EXPECT_EQ(WallClock::ToSeconds(*WallClock::Parse("1970-01-02")), 86400);
}

class StandInTest : public testing_support::TestWorld {
protected:
    ~StandInTest() override {
        sdk::VelaAds::Configure({});
        sdk::admob::Configure({});
        engine::Application::SetInternetReachability(std::nullopt);
    }
};

TEST_F(StandInTest, UnusableSettingsKeepTheDefaultsWithOneLineEach) {
    struct Case {
        const char* settings;
        const char* warning;
    };
    // Each case spoils one setting. The value is echoed as JSON writes it, so text keeps its
    // quotes and 1e9 comes back as 1000000000.0. Being a number is not enough: it must also lie in
    // range.
    const Case cases[] = {
        {R"({"fill": "often"})", R"(SDK settings: vela.fill "often" is not true or false; keeping the default)"},
        {R"({"loadLatency": -1})", "SDK settings: vela.loadLatency -1 is not a number of seconds; keeping the default"},
        {R"({"seconds": 1e9})", "SDK settings: vela.seconds 1000000000.0 is not a number of seconds; keeping the default"},
        {R"({"outcome": "maybe"})",
         R"(SDK settings: vela.outcome "maybe" is not one of person, finished, skipped, failed; keeping the default)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const sdk::AdUnitSettings read = sdk::ReadAdUnitSettings(nlohmann::json::parse(c.settings), {}, "vela");
        EXPECT_EQ(LogCount(LogKind::Warning, c.warning), 1);
        EXPECT_TRUE(read.fill);
        EXPECT_FLOAT_EQ(read.seconds, sdk::AdUnitSettings{}.seconds);
        EXPECT_EQ(read.viewer, sdk::AdViewer::Person);
    }
}

TEST_F(StandInTest, TheSecondNetworkAnswersLaterAndNeverInsideTheCall) {
    sdk::VelaAds::Configure(nlohmann::json::parse(R"({"initLatency": 0.2, "loadLatency": 0.3})"));
    sdk::VelaAds::Initialize("not digits", false);
    EXPECT_TRUE(Logged(LogKind::Error, "VelaAds: initialisation refused: game id 'not digits' is not a string of digits"));
    sdk::VelaAds::Initialize("12345", false);
    // At 0.3 s the 0.2 s initialisation is over but the video is not loaded; at 0.7 s it is. That
    // fits a 0.3 s load begun once initialisation ended, done at about 0.5 s.
    RunFor(0.3f);
    EXPECT_TRUE(sdk::VelaAds::IsInitialized());
    EXPECT_FALSE(sdk::VelaAds::IsReady("video"));
    RunFor(0.4f);
    ASSERT_TRUE(sdk::VelaAds::IsReady("video"));
    EXPECT_FALSE(sdk::VelaAds::IsReady("unknownPlacement"));

    int results = 0;
    // An unknown placement still gets its answer through the callback. The count is 0 right after
    // the call and 1 two steps later, so a caller can finish its own work before the result
    // arrives.
    sdk::VelaAds::Show("unknownPlacement", {[&](sdk::VelaAds::ShowResult r) {
                           EXPECT_EQ(r, sdk::VelaAds::ShowResult::Failed);
                           ++results;
                       }});
    EXPECT_EQ(results, 0);
    Step(2);
    EXPECT_EQ(results, 1);
}

TEST_F(StandInTest, ANewConfigurationForgetsWhatEachNetworkHadPendingAndOnlyThat) {
    sdk::VelaAds::Configure(nlohmann::json::parse(R"({"initLatency": 0.2})"));
    sdk::admob::Configure(nlohmann::json::parse(R"({"initLatency": 0.2})"));
    sdk::VelaAds::Initialize("12345", false);
    bool admobReady = false;
    sdk::admob::MobileAds::Initialize([&] { admobReady = true; });
    // Comes while both initialisations wait out their 0.2 s: Vela's must vanish without a log
    // line, while Admob's still completes.
    sdk::VelaAds::Configure({});
    RunFor(0.5f);
    EXPECT_FALSE(sdk::VelaAds::IsInitialized());
    EXPECT_FALSE(Logged(LogKind::Info, "VelaAds: initialised"));
    EXPECT_TRUE(admobReady) << "the other network's timers run on";

    sdk::admob::Configure({});
    admobReady = false;
    sdk::admob::MobileAds::Initialize([&] { admobReady = true; });
    // The same for Admob, which had already initialised once above: the last check shows that this
    // state is cleared too.
    sdk::admob::Configure({});
    RunFor(1.0f);
    EXPECT_FALSE(admobReady);
    EXPECT_FALSE(sdk::admob::MobileAds::IsInitialized());

    sdk::SdkTimers timers;
    int fired = 0;
    timers.After(0.1f, [&] { ++fired; });
    // Drops the first callback but leaves the timers usable: 10 means the second alone ran, 11
    // would mean the first survived.
    timers.Restart();
    timers.After(0.1f, [&] { fired += 10; });
    RunFor(0.3f);
    EXPECT_EQ(fired, 10);
}

TEST_F(StandInTest, WithNoNetworkNothingLoads) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    sdk::VelaAds::Configure(nlohmann::json::parse(R"({"initLatency": 0.1})"));
    sdk::VelaAds::Initialize("12345", false);
    auto rewarded = std::make_shared<sdk::admob::RewardedAd>("ca-app-pub-3940256099942544/5224354917");
    std::string failure;
    // The text starts empty, so the check at the end also proves that this handler ran.
    rewarded->OnAdFailedToLoad += [&](const sdk::admob::AdError& e) { failure = e.message; };
    rewarded->LoadAd({});
    RunFor(2.0f);
    EXPECT_FALSE(sdk::VelaAds::IsInitialized());
    EXPECT_TRUE(Logged(LogKind::Warning, "VelaAds: initialisation failed: no network"));
    EXPECT_FALSE(rewarded->IsLoaded());
    EXPECT_EQ(failure, "Network error");
}

TEST_F(StandInTest, ABannerStripSitsAtItsPlaceAndGoesWhenDestroyed) {
    sdk::admob::Configure(nlohmann::json::parse(R"({"banner": {"loadLatency": 0.1}})"));
    auto banner = std::make_shared<sdk::admob::BannerView>("ca-app-pub-3940256099942544/6300978111",
                                                           sdk::admob::AdSize::Banner, sdk::admob::AdPosition::Top);
    banner->LoadAd({});
    EXPECT_FALSE(banner->IsShown());
    RunFor(0.2f);
    EXPECT_TRUE(banner->IsShown());
    EXPECT_TRUE(Logged(LogKind::Info, "Admob: banner shown at place 1"));
    banner->Destroy();
    Step();
    // Asks AdBanner by network name, not the destroyed view, whether the strip is gone.
    EXPECT_FALSE(sdk::AdBanner::IsShown("Admob"));
}

}  // namespace
