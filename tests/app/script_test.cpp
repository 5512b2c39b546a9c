/*
 * Checks the two halves of script playback apart from the game: ParseScript turns JSON lines into
 * actions and logs the bad ones, and ScriptPlayer carries the actions out on a host as time
 * passes. FakeHost stands at the receiving end and writes down each call as text, so a test
 * compares one list for both order and timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/varnok/script.h"
#include "app/varnok/script_player.h"
#include "tests/support/test_world.h"

using namespace varnok;
using engine::LogKind;

namespace {

class FakeHost : public ScriptHost {
public:
    std::vector<std::string> calls;
    // Set by Play before each tick, because the host's methods are not told the time.
    double now = 0;
    std::optional<Point> TapPoint(const std::string& target) override {
        if (target == "missing") return std::nullopt;
        return Point{0.25f, 0.5f};
    }
    // Four characters are enough here: 0.250000 becomes 0.25. A drag reports its moves as further
    // "down" calls.
    void Finger(bool down, Point at) override {
        calls.push_back(std::string(down ? "down " : "up ") + std::to_string(at.x).substr(0, 4) + " @" +
                        std::to_string(now).substr(0, 4));
    }
    void Call(const ScriptAction& a) override { calls.push_back("call " + a.target + (a.arg ? " " + a.arg->dump() : "")); }
    void App(const std::string& what) override { calls.push_back("app " + what); }
    void Shot(const std::string& file) override { calls.push_back("shot " + file); }
    void Dump(const std::string& file) override { calls.push_back("dump " + file); }
    void Input(const ScriptAction& a) override {
        calls.push_back("input " + std::to_string(static_cast<int>(a.kind)) + " " + a.target + " @" +
                        std::to_string(now).substr(0, 4));
    }
};

using ScriptTest = testing_support::TestWorld;

void Play(ScriptPlayer& player, FakeHost& host, double until, double dt = 0.1) {
    // The small margin keeps the last tick when adding dt over and over lands a hair past until.
    for (double t = 0; t <= until + 1e-9; t += dt) {
        host.now = t;
        player.Tick(t);
    }
}

}  // namespace

TEST_F(ScriptTest, ReadsEveryActionKindAndReportsBadLinesByNumber) {
    const std::string text =
        "{\"t\": 0.5, \"tap\": \"btnPlay\"}\n"
        "\n"
        "{\"t\": 1.0, \"drag\": {\"from\": [0.5, 0.75], \"to\": [0.9, 0.75], \"seconds\": 0.4}}\n"
        "{\"t\": 2.0, \"call\": \"LevelDetail.PauseGame\", \"arg\": true}\n"
        "not json\n"
        "{\"t\": 3.0, \"app\": \"pause\"}\n"
        "{\"t\": 3.5, \"app\": \"explode\"}\n"
        "{\"tap\": \"btnPlay\"}\n"
        "{\"t\": 4.0, \"shot\": \"out.png\"}\n"
        "{\"t\": 4.0, \"dump\": \"state.json\"}\n"
        "{\"t\": 5.0, \"drag\": {\"from\": [0.5], \"to\": [0.9, 0.75]}}\n";
    const auto actions = ParseScript(text, "play.jsonl");
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].target, "btnPlay");
    EXPECT_EQ(actions[1].kind, ScriptAction::Kind::Drag);
    EXPECT_FLOAT_EQ(actions[1].toX, 0.9f);
    EXPECT_DOUBLE_EQ(actions[1].seconds, 0.4);
    EXPECT_EQ(actions[2].arg, nlohmann::json(true));
    EXPECT_EQ(actions[5].kind, ScriptAction::Kind::Dump);
    EXPECT_TRUE(Logged(LogKind::Error,
                       "Script play.jsonl:5: not JSON (at /: expected valid JSON (parse error at line 1, column 2: "
                       "syntax error while parsing value - invalid literal; last read: 'no'))"));
    EXPECT_TRUE(Logged(LogKind::Error, "Script play.jsonl:7: \"app\" expects \"pause\", \"resume\" or \"quit\""));
    EXPECT_TRUE(Logged(LogKind::Error, "Script play.jsonl:8: expected \"t\": seconds since start, a number >= 0"));
    EXPECT_EQ(log().lines.size(), 4u);
}

TEST_F(ScriptTest, AnArgumentNestedFarTooDeepIsOneLineAndTheScriptGoesOn) {
    // Two million brackets would exhaust the stack of a reader that recursed once per level;
    // reading gives up past 192 levels and goes on with the next line.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    const auto actions = ParseScript("{\"t\": 1, \"call\": \"LevelDetail.PauseGame\", \"arg\": " + deep +
                                         "}\n{\"t\": 2, \"app\": \"quit\"}\n",
                                     "deep.jsonl");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, ScriptAction::Kind::App);
    ASSERT_EQ(log().lines.size(), 1u);
    EXPECT_TRUE(log().lines[0].text.starts_with("Script deep.jsonl:1: not JSON (at /arg/0/0/0/"));
    EXPECT_TRUE(log().lines[0].text.ends_with(": expected values nested at most 192 levels deep)"));
}

TEST_F(ScriptTest, TapsAreADownAndAnUpAndGesturesNeverOverlap) {
    const auto actions = ParseScript(
        "{\"t\": 0.2, \"tap\": \"a\"}\n"
        "{\"t\": 0.2, \"tap\": \"b\"}\n"
        "{\"t\": 0.2, \"dump\": \"s.json\"}\n"
        "{\"t\": 0.3, \"tap\": \"missing\"}\n"
        "{\"t\": 0.3, \"call\": \"X.Y\", \"arg\": 3}\n",
        "s");
    FakeHost host;
    ScriptPlayer player(actions, host);
    Play(player, host, 1.0);
    // Both taps and the dump are due at 0.2 s. The first tap takes two ticks, down at 0.20 and up
    // at 0.30, and the second starts on the tick after, at 0.40. The dump keeps its place in the
    // script and waits for that second down. The missing target gives no finger call, and the last
    // call still runs.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down 0.25 @0.20", "up 0.25 @0.30", "down 0.25 @0.40",
                                                     "dump s.json", "up 0.25 @0.50", "call X.Y 3"}));
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptTest, DragMovesTheFingerEveryFrameToItsEnd) {
    const auto actions =
        ParseScript("{\"t\": 0.0, \"drag\": {\"from\": [0.0, 0.5], \"to\": [0.4, 0.5], \"seconds\": 0.4}}\n", "d");
    FakeHost host;
    ScriptPlayer player(actions, host);
    Play(player, host, 1.0);
    // 0.4 of the width in 0.4 s is 0.1 per tick. The tick at 0.40 s both moves the finger to its
    // end and lifts it, so the release happens exactly at "to".
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down 0.00 @0.00", "down 0.10 @0.10", "down 0.20 @0.20",
                                                     "down 0.30 @0.30", "down 0.40 @0.40", "up 0.40 @0.40"}));
}
