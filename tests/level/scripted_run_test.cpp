/*
 * Plays a whole run from a timed script without a display and judges it afterwards from JSON dumps
 * written along the way. The test builds the script as text, Run parses it and feeds it to a
 * headless runner, and Objects reads a dump back as a map from scene path to object. The dumps sit
 * in a temporary directory that lives as long as the fixture, so they must be read before the test
 * ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/varnok/game_script_host.h"
#include "app/varnok/headless_runner.h"
#include "app/scenes/scenes.h"
#include "app/varnok/script.h"
#include "app/varnok/script_player.h"
#include "engine/prefs/player_prefs.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The second level on a fresh store, played the way a player does: tap
// Play, steer left and back, run through the coins and down the middle of
// the track until an obstacle ends the run.
class ScriptedRunTest : public testing_support::TestWorld {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's dumps.
    ScriptedRunTest() : dir_(fs::temp_directory_path() / ("varnok_run_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        engine::PlayerPrefs::Close();
    }
    ~ScriptedRunTest() override {
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

    std::string DumpPath(const std::string& name) const { return (dir_ / (name + ".json")).string(); }

    void Run(double seconds, const std::string& script) {
        varnok::RegisterScenes(world);
        varnok::GameScriptHost host(world, [](const std::string&) { return false; });
        varnok::ScriptPlayer player(varnok::ParseScript(script, "run"), host);
        varnok::HeadlessRunner(world).Run(seconds, &player);
    }

    // The dump's objects by scene path.
    std::map<std::string, json> Objects(const std::string& name) const {
        std::map<std::string, json> byPath;
        json dump = json::parse(std::ifstream(DumpPath(name)));
        // Objects that share a path overwrite one another, and the last in the dump is kept.
        for (auto& object : dump["objects"]) byPath[object["path"]] = object;
        // Preferences travel in the same map under a key of their own, so one lookup serves for
        // both.
        byPath["#prefs"] = dump["prefs"];
        return byPath;
    }

    static bool Shown(std::map<std::string, json>& objects, const std::string& path) {
        // Reports the path first, because the lookup below would insert a null entry for a missing
        // object and the conversion to bool would then throw without naming it.
        EXPECT_TRUE(objects.count(path)) << path;
        return objects[path]["activeSelf"].get<bool>();
    }

    fs::path dir_;
};

TEST_F(ScriptedRunTest, GroupJoinsCoinsCountAndAnObstacleEndsTheRun) {
    const auto dump = [this](double t, const std::string& name) {
        return "{\"t\": " + std::to_string(t) + ", \"dump\": \"" + DumpPath(name) + "\"}\n";
    };
    // The level is set before the replay, so the replayed scene starts on it. The argument counts
    // from zero: 1 is shown as "Level 2" in the first dump.
    std::string script = "{\"t\": 0.2, \"call\": \"GameData.SetLevel\", \"arg\": 1}\n"
                         "{\"t\": 0.3, \"call\": \"LevelDetail.Replay\"}\n" +
                         dump(1.0, "start") +
                         "{\"t\": 1.1, \"tap\": \"panelDaily/Card/btnClose\"}\n"
                         "{\"t\": 1.2, \"tap\": \"btnPlay\"}\n"
                         "{\"t\": 1.6, \"drag\": {\"from\": [0.5, 0.7], \"to\": [0.442, 0.7], \"seconds\": 0.4}}\n"
                         "{\"t\": 2.2, \"drag\": {\"from\": [0.5, 0.7], \"to\": [0.539, 0.7], \"seconds\": 0.4}}\n";
    // Every fifth of a second from then on, to catch the moment the run ends.
    constexpr int kSamples = 70;
    // Samples run from 3.0 s to 3.0 + 0.2 * 69 = 16.8 s. The run below lasts until 17.0 s, so the
    // last dump still falls inside it.
    for (int i = 0; i < kSamples; ++i) script += dump(3.0 + 0.2 * i, "at" + std::to_string(i));
    Run(3.0 + 0.2 * kSamples, script);

    auto start = Objects("start");
    EXPECT_TRUE(Shown(start, "Canvas/nameGame"));
    EXPECT_FALSE(Shown(start, "Canvas/objLevel"));
    EXPECT_EQ(start["Canvas/objLevel/txtLV"]["components"]["Text"]["text"], "Level 2");

    auto running = Objects("at0");
    EXPECT_FALSE(Shown(running, "Canvas/nameGame"));
    EXPECT_TRUE(Shown(running, "Canvas/objLevel"));
    EXPECT_FALSE(Shown(running, "Canvas/upgradeUI"));
    // The leader and at least the first group's figures.
    EXPECT_GT(running["Player"]["components"]["Movement"]["listAddPlayer"].size(), 2u);

    int lostAt = -1;
    // Stops at the first sample that shows the retry panel, which is at most one sampling interval
    // after the panel opened.
    for (int i = 0; i < kSamples && lostAt < 0; ++i) {
        auto sample = Objects("at" + std::to_string(i));
        if (Shown(sample, "Canvas/retryUI")) lostAt = i;
    }
    ASSERT_GE(lostAt, 0) << "the run never ended";
    // Keeps the later sample, five further on, within the dumps that were written.
    ASSERT_LT(lostAt + 5, kSamples);
    auto lost = Objects("at" + std::to_string(lostAt));
    const int coins = lost["#prefs"]["coin"].get<int>();
    EXPECT_GT(coins, 0);
    // The coins on screen and the coins in the preferences must agree at the moment of losing.
    EXPECT_EQ(lost["Canvas/inGameUI/CoinChip/txtCoinInGame"]["components"]["Text"]["text"], std::to_string(coins));
    EXPECT_FALSE(Shown(lost, "Canvas/inGameUI"));
    EXPECT_FALSE(Shown(lost, "Canvas/retryUI/Card/btnRetry"));

    // The retry button comes back one second after the panel.
    auto later = Objects("at" + std::to_string(lostAt + 5));
    // Five samples are 5 * 0.2 = 1.0 s after the first one that showed the panel, so the button's
    // full second has passed.
    EXPECT_TRUE(Shown(later, "Canvas/retryUI/Card/btnRetry"));
    // Waiting on the lost screen must neither add nor take coins.
    EXPECT_EQ(later["#prefs"]["coin"].get<int>(), coins);
}

}  // namespace
