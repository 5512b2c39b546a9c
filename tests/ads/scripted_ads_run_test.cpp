/*
 * Plays the first level from a written list of taps, so that the path from input through panel and
 * ad to coins and scene loading is tested as a whole. Play shifts the script's times to the
 * present, then alternates the script player and the world frame by frame. The single test runs in
 * stages, each starting from the screen the last one left.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/varnok/game_script_host.h"
#include "app/varnok/script.h"
#include "app/varnok/script_player.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "game/level/level_detail.h"
#include "store/game_data.h"
#include "store/time_play.h"
#include "sdk/ad_screen/ad_screen.h"
#include "tests/ads/ads_fixture.h"

using engine::LogKind;

namespace {

// The first level played as a player would, every tap through the real
// input path: lose it, watch the lose panel's video to the end, then retry
// through an interstitial.
class ScriptedAdsRunTest : public AdsFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Plays `script` (times in seconds from now) until `seconds` have passed.
    void Play(const std::string& script, float seconds) {
        // Rebuilds each line with an absolute time: at 2.5 seconds, "t": 0.1 becomes 2.600000 and
        // the rest is copied. The search skips five characters, so each line needs exactly that
        // spacing and a comma after the number.
        std::string timed;
        const double now = engine::Time::unscaledTime;
        for (std::size_t at = 0; at < script.size();) {
            const std::size_t end = script.find('\n', at);
            const std::string line = script.substr(at, end - at);
            const std::size_t t = line.find("\"t\": ") + 5;
            const std::size_t comma = line.find(',', t);
            timed += line.substr(0, t) + std::to_string(now + std::stod(line.substr(t, comma - t))) +
                     line.substr(comma) + "\n";
            at = end == std::string::npos ? script.size() : end + 1;
        }
        varnok::ScriptPlayer player(varnok::ParseScript(timed, "run"), host_);
        const double until = now + seconds;
        while (engine::Time::unscaledTime < until) {
            // The player goes first, so a tap that is due is handed over before the world's next
            // step.
            player.Tick(engine::Time::unscaledTime);
            world.Step(kFrame);
        }
        // The window has to outlast the last tap, or this fails.
        EXPECT_TRUE(player.finished());
    }

    varnok::GameScriptHost host_{world, [](const std::string&) { return false; }};
};

TEST_F(ScriptedAdsRunTest, LoseWatchTheVideoThenRetryThroughAnInterstitial) {
    Boot();
    // The daily calendar opens with the level and is closed before the play button is tapped.
    Play(R"({"t": 0.1, "tap": "panelDaily/Card/btnClose"}
{"t": 0.3, "tap": "btnPlay"})",
         1.0f);
    // At most 3600 frames, one simulated minute, so a run that never ends fails instead of
    // hanging.
    for (int i = 0; i < 60 * 60 && !LevelDetail::instance->retryUI->activeSelf(); ++i) world.Step(kFrame);
    ASSERT_TRUE(LevelDetail::instance->retryUI->activeSelf()) << "the run never ended";
    RunFor(1.0f);  // the panel's buttons come up

    const int before = Coins();
    Play(R"({"t": 0.1, "tap": "Canvas/retryUI/Card/btnAdsRetry"})", 1.0f);
    EXPECT_TRUE(sdk::AdScreen::IsShowing());
    EXPECT_FALSE(Has("btnCloseAd"));
    // The video was tapped 0.9 seconds before this script starts, so the close tap comes about 5.4
    // seconds in, after the countdown.
    Play(R"({"t": 4.5, "tap": "btnCloseAd"})", 5.0f);
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(Coins(), before + 300);
    // Checks that the payment reached the stored preferences too, not just the count in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin"), before + 300);

    const int loads = world.sceneLoadCount();
    Play(R"({"t": 0.1, "tap": "Canvas/retryUI/Card/btnRetry"})", 1.0f);
    EXPECT_TRUE(sdk::AdScreen::IsShowing()) << "the interstitial";
    EXPECT_EQ(world.sceneLoadCount(), loads) << "the level waits for the ad";
    Play(R"({"t": 4.5, "tap": "btnCloseAd"})", 5.0f);
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(world.sceneLoadCount(), loads + 1) << "closed: the level reloads";
    // Read through the instance again, as the reload has brought a new level.
    EXPECT_FALSE(LevelDetail::instance->retryUI->activeSelf());
    EXPECT_EQ(Coins(), before + 300);
    // A tap that finds no target is logged as an error, so its absence shows that both closing
    // taps met a real button.
    EXPECT_FALSE(Logged(LogKind::Error, "Script: no object 'btnCloseAd' to tap"));
}

}  // namespace
