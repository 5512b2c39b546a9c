/*
 * Plays the game's scenes from a private copy of the data folder in which one file has been
 * spoiled. The fixture makes the copy, a test breaks a file in it, registers the scenes on that
 * folder and only then loads one. The checks look at two sides: what of the level still came up,
 * and which error lines the log holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/scenes/scenes.h"
#include "engine/core/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "game/content/load_map.h"
#include "game/level/level_detail.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped data with one file broken, as a bad edit or a bad disk would leave it.
class BrokenDataTest : public testing_support::TestWorld {
protected:
    // The process id keeps test processes running side by side apart. Tests in one process share
    // the name, so leftovers go first: a plain recursive copy fails on files that already exist.
    BrokenDataTest() : dir_(fs::temp_directory_path() / ("varnok_broken_data_" + std::to_string(::getpid()))) {
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
        fs::copy(engine::DataFolder::Path(), dir_, fs::copy_options::recursive);
    }
    ~BrokenDataTest() override {
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

    // Takes a path relative to the copy. The temporary stream closes at the end of its statement,
    // so the text is on disk before a scene can read it.
    void Break(const std::string& file, const std::string& text) const {
        fs::remove_all(dir_ / file);
        std::ofstream(dir_ / file) << text;
    }

    // Counts over the whole log since the test began; a caller that loops has to subtract an
    // earlier count.
    int ErrorsContaining(const std::string& part) const {
        int n = 0;
        for (const auto& line : log().lines) n += line.kind == engine::LogKind::Error && line.text.find(part) != std::string::npos;
        return n;
    }

    fs::path dir_;
};

// Three ways to be unreadable: a number too large for a double, an empty file and text cut off in
// mid-string. Each must cost one line for the file.
TEST_F(BrokenDataTest, ABrokenCoinTemplateLeavesTheCoinsOutAndTheLevelPlays) {
    for (const char* broken : {R"({"name": "Coin", "components": {"Coin": {"value": 1e400}}})", "", "{\"name\": \"Co"}) {
        SCOPED_TRACE(broken);
        Break("templates/Coin.json", broken);
        const int before = ErrorsContaining("Coin.json");
        // Marks where this round's lines begin, since the log keeps those of the rounds before.
        const std::size_t linesBefore = log().lines.size();
        varnok::RegisterScenes(world, dir_.string());
        // The boot scene, as the game starts: it hands over to the level scene.
        world.LoadSceneImmediate(0);
        Step(3);
        EXPECT_NE(LevelDetail::instance.get(), nullptr) << "the level scene loaded";
        EXPECT_NE(world.FindObjectOfType<LoadMap>(), nullptr) << "the map loader is there, without coins";
        EXPECT_EQ(ErrorsContaining((dir_ / "templates/Coin.json").string()) - before, 1);
        for (std::size_t i = linesBefore; i < log().lines.size(); ++i) {
            const auto& line = log().lines[i];
            // Past the file's own line, each coin the map cannot place is one line of its own.
            const bool aboutTheCoin = line.text.find("Coin.json") != std::string::npos ||
                                      line.text.find("places template 8, which the template list does not hold") != std::string::npos;
            if (line.kind == engine::LogKind::Error) {
                EXPECT_TRUE(aboutTheCoin) << line.text;
            }
        }
    }
}

// One missing value is reported at three levels, once each: the map file, the template field that
// names it, and the loader that plays map 1 instead.
TEST_F(BrokenDataTest, ABrokenMapIsPlayedAsTheNextMapAndTheLevelKeepsItsInterface) {
    Break("assets/maps/Map01.json", R"({"ID": 1, "listObject": [{"id": }]})");
    varnok::RegisterScenes(world, dir_.string());
    world.LoadSceneImmediate(0);
    Step(3);
    EXPECT_NE(LevelDetail::instance.get(), nullptr) << "the level scene loaded";
    const LoadMap* loader = world.FindObjectOfType<LoadMap>();
    ASSERT_NE(loader, nullptr) << "the map loader is there, without the broken map";
    // The broken map leaves an empty slot, so the other maps keep their indexes. The size is
    // asserted because the next lines index the list.
    ASSERT_EQ(loader->listDataMap.size(), 30u);
    EXPECT_FALSE(loader->listDataMap[0]);
    EXPECT_TRUE(loader->listDataMap[1]) << "the other maps are kept";
    EXPECT_NE(world.Find("Canvas"), nullptr) << "the interface is there";
    EXPECT_EQ(ErrorsContaining((dir_ / "assets/maps/Map01.json").string() + " at /listObject/0/id: expected valid JSON"), 1);
    EXPECT_EQ(ErrorsContaining("templates/MapLoader.json at /components/LoadMap/listDataMap/0/asset goes on without it"), 1);
    EXPECT_EQ(ErrorsContaining("[LoadMap] Map 0 of 30 could not be loaded; map 1 is played in its place"), 1);
    EXPECT_GT(world.FindObjectOfType<LoadMap>()->ObjectMap->transform()->childCount(), 0) << "the next map's track is laid";
    // The quote after "without" matters: it leaves out the "goes on without it" line expected
    // above.
    EXPECT_EQ(ErrorsContaining("goes on without \""), 0) << "no object of the scene is left out";
}

TEST_F(BrokenDataTest, AFolderWhereTheLevelSceneShouldBeIsOneLine) {
    // The file has to go first, as a directory cannot be created over it.
    fs::remove(dir_ / "scenes/level.json");
    fs::create_directories(dir_ / "scenes/level.json");
    varnok::RegisterScenes(world, dir_.string());
    world.LoadSceneImmediate(1);
    Step();
    EXPECT_EQ(ErrorsContaining("scenes/level.json at /: expected a file, not a directory"), 1);
}

}  // namespace
