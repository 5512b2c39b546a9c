/*
 * Drives the level tool the way a user would, through its command line, and then calls the map
 * checker and the autopilot behind it directly. The command line cases turn a shipped map into a
 * scene and back, compare the printed tables of checks run with different job counts, and look at
 * exit codes. The checker cases build small maps by template name and compare the reported lines
 * word for word. The autopilot cases play real levels, so they depend on the shipped data as much
 * as on the code.
 */
#include "tools/level_tool/level_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/scenes.h"
#include "engine/core/data_folder.h"
#include "game/content/load_map.h"
#include "tools/level_tool/autopilot.h"
#include "tools/level_tool/map_checker.h"
#include "engine/serialize/json.h"
#include "tests/support/test_world.h"
#include "tests/support/scratch_path.h"

namespace {

// The third argument turns parse exceptions off, so unreadable text comes back as a discarded
// value instead of throwing from here.
engine::Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return engine::Json::parse(in, nullptr, false);
}

class LevelToolTest : public testing_support::TestWorld {
protected:
    // One folder per case: CTest runs the cases side by side.
    std::filesystem::path dir = testing_support::ScratchPath("varnok_level_tool_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    // Runs after a failed case too, so no scratch files are left for the next run.
    void TearDown() override { std::filesystem::remove_all(dir); }
};

// A round trip: a shipped map is laid out as a scene, the scene is recorded as a map again, and
// the two object lists must agree in length, order, template numbers and positions.
TEST_F(LevelToolTest, LayingAMapOutAndRecordingItGivesTheSameObjects) {
    const std::string data = engine::DataFolder::Path();
    const std::string scene = (dir / "layout.json").string();
    const std::string recorded = (dir / "recorded.json").string();
    ASSERT_EQ(level_tool::Run({"layout", "maps/Map03", scene, "--data", data}), 0);
    // The id, heal and enemy values are given on the command line; the heal of 40 is looked for in
    // the recorded map below.
    ASSERT_EQ(level_tool::Run({"record", scene, recorded, "--id", "3", "--heal", "40", "--enemies", "4", "--data", data}), 0);

    const engine::Json original = ReadJson(std::filesystem::path(data) / "assets/maps/Map03.json")["fields"];
    const engine::Json again = ReadJson(recorded);
    ASSERT_EQ(again["type"], "Map");
    EXPECT_EQ(again["fields"]["healDef"], 40);
    const engine::Json& before = original["listObject"];
    const engine::Json& after = again["fields"]["listObject"];
    // The loop indexes both lists by the same number, so a difference in length has to stop the
    // test first.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i]["id"], before[i]["id"]);
        for (int axis = 0; axis < 3; ++axis) {
            // Positions go through a scene and two files on the way, so they are compared within
            // 0.001 and not bit for bit.
            EXPECT_NEAR(after[i]["position"][axis].get<float>(), before[i]["position"][axis].get<float>(), 1e-3f);
        }
    }
}

// What `level_tool check ARGS` prints to standard output and standard error, and its exit code.
struct CheckOutput {
    int status;
    std::string out;
    std::string err;
};

// Runs the check in this process with both output streams captured. Both captures must be ended
// before returning, since GoogleTest allows one capture per stream at a time and the callers run
// this twice.
CheckOutput RunCheck(std::vector<std::string> args) {
    args.insert(args.begin(), "check");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = level_tool::Run(args);
    std::string err = testing::internal::GetCapturedStderr();
    return {status, testing::internal::GetCapturedStdout(), std::move(err)};
}

// One job gives the reference table. Five jobs may finish maps in another order, but the text must
// come out identical.
TEST_F(LevelToolTest, MapsCheckedSideBySideGiveTheSameTableInMapOrder) {
    const CheckOutput alone = RunCheck({"--no-drive", "--jobs", "1"});
    const CheckOutput together = RunCheck({"--no-drive", "--jobs", "5"});
    EXPECT_EQ(alone.status, 0);
    EXPECT_EQ(together.status, 0);
    EXPECT_EQ(together.out, alone.out);
    std::vector<std::string> names;
    std::istringstream lines(together.out);
    // Keeps the first word of each line. The heading gives "map", a map's row gives its name, and
    // the closing "36 of 36 maps passed" gives "36", which is why that number ends the expected
    // list.
    for (std::string line; std::getline(lines, line);) names.push_back(line.substr(0, line.find(' ')));
    std::vector<std::string> expected{"map"};
    for (int i = 1; i <= 30; ++i) expected.push_back((i < 10 ? "Map0" : "Map") + std::to_string(i));
    for (int i = 1; i <= 6; ++i) expected.push_back("Bonus" + std::to_string(i));
    expected.push_back("36");
    EXPECT_EQ(names, expected);
    EXPECT_NE(together.out.find("36 of 36 maps passed"), std::string::npos);
}

TEST_F(LevelToolTest, TheGamesInfoLinesStayOutOfACheckUnlessVerbose) {
    const CheckOutput quiet = RunCheck({"--maps", "Map01", "--no-fight"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_NE(quiet.out.find("Map01    yes"), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err.substr(0, 400);
    const CheckOutput verbose = RunCheck({"--maps", "Map01", "--no-fight", "--verbose"});
    EXPECT_NE(verbose.err.find("[info] Loaded scene 1 \"level\""), std::string::npos);
    // Verbose adds the log to standard error only; the table on standard output must not change.
    EXPECT_EQ(verbose.out, quiet.out);
}

TEST_F(LevelToolTest, BadArgumentsPrintTheUsage) {
    // The exit code tells two failures apart: 2 for a command line that cannot be understood, such
    // as no command or an id that is not a number, and 1 for a well-formed command whose map
    // cannot be found.
    EXPECT_EQ(level_tool::Run({}), 2);
    EXPECT_EQ(level_tool::Run({"record", "a.json", "b.json", "--id", "x"}), 2);
    EXPECT_EQ(level_tool::Run({"layout", "maps/NoSuchMap", (dir / "x.json").string()}), 1);
}

}  // namespace

namespace {

class MapCheckTest : public testing_support::TestWorld {
protected:
    MapCheckTest() { varnok::RegisterScenes(world); }

    const LoadMap& Loader() { return *world.LoadTemplate("MapLoader")->GetComponent<LoadMap>(); }
    // Turns a template's name into its number, which counts from 1: the first entry of the list
    // gives 1. An unknown name gives 0, which belongs to no entry.
    int Id(const std::string& name) {
        const auto& list = Loader().listObjectTmp;
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (list[k]->gameObject()->name == name) return static_cast<int>(k) + 1;
        }
        return 0;
    }
};

TEST_F(MapCheckTest, ReportsUnknownTemplatesPickupsInsideObstaclesAndAMissingFinish) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, engine::Vector3>> objects;  // "#N" names a template number
        std::vector<std::string> lines;
    };
    // The checker prints x and z to one decimal, so a coin at {2, 0, 40} is reported at (2.0,
    // 40.0). The clean case keeps the coin at the same z but 4.4 units to the side of the wall.
    // The template count in the last case is read from the loader, so adding templates does not
    // break the text.
    const std::vector<Case> cases = {
        {"Clean", {{"Wall", {2, 0, 40}}, {"Coin", {-2.4f, 0, 40}}, {"FinishLine", {0, 0, 100}}}, {}},
        {"CoinInsideAWall", {{"Wall", {2, 0, 40}}, {"Coin", {2, 0, 40}}, {"FinishLine", {0, 0, 100}}},
         {"Coin at (2.0, 40.0) lies inside Wall"}},
        {"KeyInsideAMovingPart", {{"SlideBlock", {-2.2f, 0, 60}}, {"Key", {-2.2f, 0, 60}}, {"FinishLine", {0, 0, 100}}},
         {"Key at (-2.2, 60.0) lies inside SlideBlock"}},
        {"NoFinish", {{"Coin", {0, 0, 10}}}, {"no finish line"}},
        {"TemplateOutOfRange", {{"#999", {0, 0, 10}}, {"FinishLine", {0, 0, 100}}},
         {"object 0 names template 999, which the list of " + std::to_string(Loader().listObjectTmp.size()) +
          " templates does not hold"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map map;
        for (const auto& [name, at] : c.objects) {
            // A name such as "#999" skips the lookup and stores 999 as it is, which lets a case
            // use a number that no template has.
            map.listObject.push_back({name[0] == '#' ? std::stoi(name.substr(1)) : Id(name), at, engine::Vector3(0)});
        }
        EXPECT_EQ(level_tool::CheckMap(world, Loader(), map).lines, c.lines);
    }
}

TEST_F(MapCheckTest, EveryShippedMapPassesTheChecks) {
    // Goes over pointers to the two lists, so normal and bonus maps share one loop without copying
    // either list.
    for (const auto* list : {&Loader().listDataMap, &Loader().listDataMapBonus}) {
        for (const auto& map : *list) {
            // A map that failed to load is a null handle and is dereferenced just below.
            ASSERT_TRUE(map);
            const level_tool::MapProblems problems = level_tool::CheckMap(world, Loader(), *map);
            // The message is built only on failure, but the inner test still guards lines[0],
            // which does not exist when the list is empty.
            EXPECT_TRUE(problems.ok()) << "map " << map->ID << ": " << (problems.ok() ? "" : problems.lines[0]);
        }
    }
}

TEST(AutopilotTest, DrivesTheFirstLevelToItsFinishTheSameWayForOneSeed) {
    engine::Log::SetConsoleEnabled(false);
    level_tool::Autopilot pilot({}, 7, 20);
    // The pair picks the map: false and 0 is the first normal one, true and 0 the first bonus one.
    const level_tool::RunResult first = pilot.Drive({false, 0});
    // Uses the same pilot again, so anything the first drive left behind would show as a different
    // crowd, length or number of attempts.
    const level_tool::RunResult again = pilot.Drive({false, 0});
    EXPECT_TRUE(first.started) << "touching Play starts the run";
    EXPECT_TRUE(first.finished);
    EXPECT_GT(first.crowd, 4) << "the groups on the way join";
    EXPECT_GT(first.length, 150.0f);
    EXPECT_EQ(first.crowd, again.crowd);
    EXPECT_FLOAT_EQ(first.length, again.length);
    EXPECT_EQ(first.attempts, again.attempts);
}

}  // namespace

TEST(AutopilotTest, FightsTheCastleAtEachDamageLevelAskedFor) {
    engine::Log::SetConsoleEnabled(false);
    level_tool::Autopilot pilot({}, 1, 20);
    // The second argument lists the damage levels to fight at. The results come back one per level
    // in the order asked for, so fights[0] is level 1 and fights[1] is level 3.
    const level_tool::RunResult run = pilot.Drive({false, 0}, {1, 3});
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.fights.size(), 2u);
    EXPECT_EQ(run.fights[0].damage, 1);
    EXPECT_EQ(run.fights[1].damage, 3);
    for (const level_tool::FightResult& fight : run.fights) {
        SCOPED_TRACE(fight.damage);
        EXPECT_EQ(fight.bossHealth, run.fights[0].bossHealth) << "the same boss, whatever the damage";
        EXPECT_GT(fight.bossHealth, 0);
        EXPECT_GT(fight.seconds, 2.0f) << "the walk to the castle alone takes longer";
        // Either outcome is accepted, but it has to be consistent: a win leaves the boss at 0 and
        // part of the crowd alive, a loss leaves the boss some health and nobody standing.
        if (fight.won) {
            EXPECT_EQ(fight.bossLeft, 0);
            EXPECT_GT(fight.crowdLeft, 0);
            EXPECT_LT(fight.crowdLeft, run.crowd) << "the guard and the boss each cost figures";
        } else {
            EXPECT_GT(fight.bossLeft, 0);
            EXPECT_EQ(fight.crowdLeft, 0);
        }
    }
    // A bonus map has no castle.
    EXPECT_TRUE(pilot.Drive({true, 0}, {1}).fights.empty());
}
