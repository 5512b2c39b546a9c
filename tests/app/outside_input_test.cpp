/*
 * Feeds unusual scripts and stored preferences through the whole chain and checks what comes out.
 * Run parses the text, plays it against the real game host in a headless world, and leaves its
 * traces in PlayerPrefs, the log and a dump file. The tests then read those traces, so anything
 * stored beforehand has to be set before Run is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/scenes/scenes.h"
#include "app/varnok/game_script_host.h"
#include "app/varnok/headless_runner.h"
#include "app/varnok/script.h"
#include "app/varnok/script_player.h"
#include "engine/prefs/player_prefs.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
using engine::LogKind;

// Scripts and stored values as an attacker or another tool would hand them to the shipped game.
class OutsideInputTest : public testing_support::TestWorld {
protected:
    // The process id keeps test processes that run side by side out of each other's folder.
    OutsideInputTest() : dir_(fs::temp_directory_path() / ("varnok_outside_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        engine::PlayerPrefs::Close();
    }
    ~OutsideInputTest() override {
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

    void Run(double seconds, const std::string& script) {
        varnok::RegisterScenes(world);
        varnok::GameScriptHost host(world, [](const std::string&) { return false; });
        varnok::ScriptPlayer player(varnok::ParseScript(script, "outside"), host);
        varnok::HeadlessRunner(world).Run(seconds, &player);
    }

    int ErrorsContaining(const std::string& part) const {
        int n = 0;
        // The && yields a bool that adds 0 or 1, so a line counts once however often the text
        // occurs in it.
        for (const auto& line : log().lines) n += line.kind == LogKind::Error && line.text.find(part) != std::string::npos;
        return n;
    }

    fs::path dir_;
};

TEST_F(OutsideInputTest, ANumberBeyond32BitsIsRefusedByACallNotWrapped) {
    Run(1.0, "{\"t\": 0.2, \"call\": \"GameData.SetCoin\", \"arg\": 7}\n"
             "{\"t\": 0.3, \"call\": \"GameData.SetCoin\", \"arg\": 9999999999}\n"
             "{\"t\": 0.4, \"call\": \"GameData.SetCoin\", \"arg\": -9999999999}\n");
    // 7 fits and is stored; 9999999999 and its negative lie outside the 32-bit range of about
    // ±2147483647, so each logs one error and the earlier 7 stays.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin"), 7);
    EXPECT_EQ(ErrorsContaining("Script: call GameData.SetCoin takes no argument of that kind (a number beyond 32 bits is "
                               "refused, not wrapped)"),
              2);
}

TEST_F(OutsideInputTest, ADumpWithStoredTextThatIsNotUtf8IsWritten) {
    engine::PlayerPrefs::SetString("timeReward", "2024\xff\xfe");
    engine::PlayerPrefs::SetInt("bad\xc3", 1);
    const std::string dump = (dir_ / "dump.json").string();
    Run(0.5, "{\"t\": 0.2, \"dump\": \"" + dump + "\"}\n");
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
    // Each byte that cannot be UTF-8 turns into U+FFFD, written EF BF BD: two bad bytes give two
    // marks here, and the lone C3 in the key below gives one.
    EXPECT_EQ(state["prefs"]["timeReward"], "2024\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(state["prefs"]["bad\xef\xbf\xbd"], 1);
}

TEST_F(OutsideInputTest, AHugeObjectNameIsCutInTheErrorLine) {
    // 10 * 1024 * 1024 is the 10485760 that the error line must report beside the shortened name.
    const std::string name(10 * 1024 * 1024, 'x');
    Run(0.5, "{\"t\": 0.2, \"tap\": \"" + name + "\"}\n");
    ASSERT_EQ(ErrorsContaining("Script: no object '"), 1);
    for (const auto& line : log().lines) EXPECT_LT(line.text.size(), 200u);
    EXPECT_EQ(ErrorsContaining("xxx... (10485760 bytes)' to tap"), 1);
}

}  // namespace
