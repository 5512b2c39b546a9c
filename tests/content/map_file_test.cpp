/*
 * Writes small map files, sound and broken, into a temporary asset folder and loads them through
 * the DataSystem. A broken file has to give a null map and one log line naming the file, the place
 * inside it and the reason. After the broken cases a sound file is loaded from the same folder, so
 * earlier refusals must not disturb later loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/serialize/data_system.h"
#include "game/content/map.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

// Level map files as an editor slip or a damaged disk leaves them: each is refused whole with one line.
class MapFileTest : public testing_support::TestWorld {
protected:
    // The process id in the folder name keeps test processes running at once apart. Leftovers
    // under the same name are removed first, and the folder must exist before InstallData is given
    // it as the root.
    MapFileTest() : dir_(fs::temp_directory_path() / ("varnok_map_files_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "assets/maps");
        auto registry = std::make_shared<engine::TypeRegistry>();
        RegisterMapTypes(*registry);
        engine::InstallData(world, registry, dir_);
    }
    ~MapFileTest() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(MapFileTest, ABrokenMapIsRefusedWholeWithItsPath) {
    const std::string sound = R"({"type": "Map", "fields": {"ID": 3, "listObject": [{"id": 2, "position": [0, 0, 5]}]}})";
    struct Case {
        const char* name;
        // The Empty case has no text either, so the folder flag, not the missing text, tells the
        // two apart.
        std::string text;  // empty with folder: a folder in the file's place
        bool folder;
        // The expected path within the JSON followed by the start of the message; "/" is the
        // document root.
        std::string where;
    };
    // Truncated keeps 40 characters, which ends inside the key "listObject", so the parser fails
    // at column 41 and the path names the last key read whole, ID. 4294967297 is 2^32 + 1 and
    // would become 1 if cut to 32 bits. 1e400 is beyond the range of a double.
    const Case cases[] = {
        {"Folder", "", true, "/: expected a file, not a directory"},
        {"Empty", "", false, "/: expected a file with data in it, not an empty file"},
        {"Truncated", sound.substr(0, 40), false, "/fields/ID: expected valid JSON (parse error at line 1, column 41"},
        {"WrongType", R"({"type": "Map", "fields": {"ID": "three"}})", false, "/fields/ID: expected a whole number, not a string"},
        {"NotFinite", R"({"type": "Map", "fields": {"listObject": [{"position": [0, 1e400, 0]}]}})", false,
         "/fields/listObject/0/position/1: expected a finite number (number overflow parsing '1e400')"},
        {"TemplateBeyond32Bits", R"({"type": "Map", "fields": {"listObject": [{"id": 4294967297}]}})", false,
         "/fields/listObject/0/id: expected a whole number that fits an int"},
        {"NotUtf8", "{\"type\": \"Map\", \"fields\": {\"\xff\": 1}}", false,
         "/fields: expected valid JSON (parse error at line 1, column 29: syntax error while parsing object key - invalid string: ill-formed UTF-8 byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / "assets/maps" / (std::string(c.name) + ".json");
        if (c.folder) {
            fs::create_directories(file);
        } else {
            // Binary mode writes the bytes unchanged. The temporary stream closes at the end of
            // the statement, so the file is complete before it is loaded.
            std::ofstream(file, std::ios::binary) << c.text;
        }
        // The log grows over the whole loop, so the count is taken anew for each case.
        const std::size_t before = log().lines.size();
        EXPECT_EQ(world.GetSystem<engine::DataSystem>().LoadAsset<Map>(std::string("maps/") + c.name), nullptr);
        ASSERT_EQ(log().lines.size(), before + 1);
        const std::string want = "Can't load " + file.string() + " at " + c.where;
        // Only the beginning is compared, because the JSON parser's own wording may run on after
        // the expected part.
        EXPECT_EQ(log().lines.back().text.substr(0, want.size()), want) << log().lines.back().text;
    }
    std::ofstream(dir_ / "assets/maps/Sound.json") << sound;
    const auto map = world.GetSystem<engine::DataSystem>().LoadAsset<Map>("maps/Sound");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->ID, 3);
    ASSERT_EQ(map->listObject.size(), 1u);
    EXPECT_EQ(map->listObject[0].id, 2);
}

}  // namespace
