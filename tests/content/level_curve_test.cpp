// The difficulty curve the level checker holds the shipped maps to: the
// file beside the maps, what a broken one says, and which played runs leave
// their bands.
#include "tools/level_tool/curve.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/data_folder.h"
#include "tests/support/scratch_path.h"
#include "tools/level_tool/autopilot.h"

namespace {

using level_tool::Curve;
using level_tool::FightResult;
using level_tool::MapBands;
using level_tool::RunResult;

// Reads the curve that ships beside the maps, so editing that file can fail this test without a
// change to any code.
TEST(LevelCurveTest, TheShippedCurveHoldsEveryMapAndTheEarnedDamageNeverFalls) {
    std::string error;
    const auto curve = level_tool::ReadCurve(engine::DataFolder::Join("assets/maps/Curve.json"), error);
    ASSERT_TRUE(curve) << error;
    EXPECT_EQ(curve->maxTries, 10);
    // Starting at 1 makes the first map's level at least 1. Later maps may repeat the level before
    // them: from 6 on Map10 to 10 on Map30 there are 20 steps but only 4 raises.
    int previous = 1;
    for (int level = 1; level <= 30; ++level) {
        // Level numbers are padded to two digits, so 9 gives Map09 and 10 gives Map10.
        const std::string name = (level < 10 ? "Map0" : "Map") + std::to_string(level);
        // Stops here on a missing name, because at() on the next line would throw instead of
        // naming the map.
        ASSERT_EQ(curve->maps.count(name), 1u) << name;
        const MapBands& bands = curve->maps.at(name);
        EXPECT_TRUE(bands.castle) << name;
        EXPECT_GE(bands.earnedDamage, previous) << name;
        previous = bands.earnedDamage;
        EXPECT_LT(bands.crowdLow, bands.crowdHigh) << name;
    }
    // Counted low: each earlier level won once at 330 coins, all spent on damage.
    EXPECT_EQ(curve->maps.at("Map01").earnedDamage, 1);
    EXPECT_EQ(curve->maps.at("Map10").earnedDamage, 6);
    EXPECT_EQ(curve->maps.at("Map30").earnedDamage, 10);
    EXPECT_EQ(curve->maps.at("Map10").crowdLow, 40);
    EXPECT_EQ(curve->maps.at("Map10").crowdHigh, 80);
    // Bonus names are not padded, unlike the level names above.
    for (int bonus = 1; bonus <= 6; ++bonus) {
        const std::string name = "Bonus" + std::to_string(bonus);
        ASSERT_EQ(curve->maps.count(name), 1u) << name;
        EXPECT_FALSE(curve->maps.at(name).castle) << name;
    }
}

TEST(LevelCurveTest, ABrokenCurveFileIsRefusedWithItsReason) {
    const std::filesystem::path dir = testing_support::ScratchPath("varnok_level_curve");
    // Makes a directory that carries a file's name, which is what the case without text opens. The
    // call also creates the parent that the other cases write into.
    std::filesystem::create_directories(dir / "folder.json");
    struct Case {
        const char* name;
        const char* text;  // null: the path is a folder
        // Matched as a part of the message, so a case may give just the start of a longer reason.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"Folder", nullptr, "no such file"},
        {"NotJson", "{\"maps\": ", "not JSON"},
        {"NoMaps", "{\"maxTries\": 10}", "expected an object with \"maps\""},
        {"NoTries", "{\"maxTries\": 0, \"maps\": {}}", "\"maxTries\" expects a whole number above 0"},
        {"CrowdReversed", "{\"maps\": {\"Map01\": {\"crowd\": [80, 40]}}}", "/maps/Map01/crowd expects [fewest, most]"},
        {"CrowdNotNumbers", "{\"maps\": {\"Map01\": {\"crowd\": [\"a\", 4]}}}", "/maps/Map01/crowd expects"},
        {"LeftWithoutDamage", "{\"maps\": {\"Map01\": {\"crowd\": [1, 4], \"left\": [0.1, 0.6]}}}",
         "/maps/Map01 expects \"earnedDamage\" above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = dir / "folder.json";
        if (c.text) {
            file = dir / (std::string(c.name) + ".json");
            // The unnamed stream is closed at the end of this statement, so the text is on disk
            // before ReadCurve opens the file.
            std::ofstream(file) << c.text;
        }
        std::string error;
        EXPECT_FALSE(level_tool::ReadCurve(file, error));
        // The message has to name the file as well as the reason, so that whoever edits the curve
        // knows where to look.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(LevelCurveTest, APlayedMapLeavesItsBandsWhereItsCrowdTriesOrCastleDo) {
    // With a crowd of 50, the 0.1 to 0.6 band allows 5 to 30 figures left. The cases use 4 and 31,
    // one step outside at each end. EdgesCount takes 8 of 80, exactly 10%, together with the
    // largest crowd and the most tries, and expects no complaint.
    MapBands castle;
    castle.crowdLow = 40;
    castle.crowdHigh = 80;
    castle.castle = true;
    castle.earnedDamage = 6;
    castle.leftLow = 0.1f;
    castle.leftHigh = 0.6f;
    // The castle, damage and left values stay at their defaults, so the bonus cases can only
    // complain about the crowd or the tries.
    MapBands bonus;
    bonus.crowdLow = 40;
    bonus.crowdHigh = 400;
    const auto run = [](int crowd, int tries, std::vector<FightResult> fights, bool finished = true) {
        RunResult r;
        r.started = true;
        r.finished = finished;
        r.crowd = crowd;
        r.attempts = tries;
        r.fights = std::move(fights);
        return r;
    };
    // A won fight ends with the boss at 0 and `left` figures standing. The lost one below ends
    // with 12 of the boss's 30 health remaining and no figures.
    const auto won = [](int damage, int left) { return FightResult{damage, true, 30, 0, left, 20.0f}; };
    const auto lost = [](int damage) { return FightResult{damage, false, 30, 12, 0, 20.0f}; };
    struct Case {
        const char* name;
        MapBands bands;
        RunResult run;
        std::vector<std::string> lines;
    };
    // Fights at a damage level other than the band's earned 6 add no line: a loss at level 1 and a
    // win with 49 of 50 left both pass. An unfinished run is judged on its tries alone, so its
    // crowd of 3 is not reported.
    const std::vector<Case> cases = {
        {"InsideEveryBand", castle, run(50, 3, {won(6, 20), lost(1)}), {}},
        {"EdgesCount", castle, run(80, 10, {won(6, 8)}), {}},
        {"TooManyTries", castle, run(50, 11, {won(6, 20)}), {"11 runs to reach the finish (at most 10)"}},
        {"CrowdTooSmall", castle, run(39, 3, {won(6, 20)}),
         {"a crowd of 39 at the finish (the curve: 40 to 80)"}},
        {"CrowdTooBig", castle, run(81, 3, {won(6, 20)}), {"a crowd of 81 at the finish (the curve: 40 to 80)"}},
        {"LostAtTheEarnedLevel", castle, run(50, 3, {lost(6)}), {"the castle is lost at damage level 6"}},
        {"TooFewLeft", castle, run(50, 3, {won(6, 4)}), {"4 of 50 left at the boss's fall (the curve: 10% to 60%)"}},
        {"TooManyLeft", castle, run(50, 3, {won(6, 31)}), {"31 of 50 left at the boss's fall (the curve: 10% to 60%)"}},
        {"OtherDamageLevelsAreOnlyShown", castle, run(50, 3, {won(6, 20), won(1, 49)}), {}},
        {"UnfinishedCountsOnlyItsTries", castle, run(3, 11, {}, false), {"11 runs to reach the finish (at most 10)"}},
        {"BonusHasNoCastle", bonus, run(120, 2, {}), {}},
        {"BonusCrowdTooSmall", bonus, run(30, 2, {}), {"a crowd of 30 at the finish (the curve: 40 to 400)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 10 is the most tries allowed. Comparing whole lists also fails on an extra line or a
        // different order.
        EXPECT_EQ(level_tool::OutsideCurve(c.bands, 10, c.run), c.lines);
    }
}

}  // namespace
