#include "tools/level_tool/level_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/serialize/json.h"
#include "tests/support/test_world.h"
#include "tests/support/scratch_path.h"

namespace {

engine::Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return engine::Json::parse(in, nullptr, false);
}

class LevelToolTest : public testing_support::TestWorld {
protected:
    // One folder per case: CTest runs the cases side by side.
    std::filesystem::path dir = testing_support::ScratchPath("varnok_level_tool_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(LevelToolTest, LayingAMapOutAndRecordingItGivesTheSameObjects) {
    const std::string data = engine::DataFolder::Path();
    const std::string scene = (dir / "layout.json").string();
    const std::string recorded = (dir / "recorded.json").string();
    ASSERT_EQ(level_tool::Run({"layout", "maps/Map03", scene, "--data", data}), 0);
    ASSERT_EQ(level_tool::Run({"record", scene, recorded, "--id", "3", "--heal", "40", "--enemies", "4", "--data", data}), 0);

    const engine::Json original = ReadJson(std::filesystem::path(data) / "assets/maps/Map03.json")["fields"];
    const engine::Json again = ReadJson(recorded);
    ASSERT_EQ(again["type"], "Map");
    EXPECT_EQ(again["fields"]["healDef"], 40);
    const engine::Json& before = original["listObject"];
    const engine::Json& after = again["fields"]["listObject"];
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i]["id"], before[i]["id"]);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(after[i]["position"][axis].get<float>(), before[i]["position"][axis].get<float>(), 1e-3f);
        }
    }
}

TEST_F(LevelToolTest, BadArgumentsPrintTheUsage) {
    EXPECT_EQ(level_tool::Run({}), 2);
    EXPECT_EQ(level_tool::Run({"record", "a.json", "b.json", "--id", "x"}), 2);
    EXPECT_EQ(level_tool::Run({"layout", "maps/NoSuchMap", (dir / "x.json").string()}), 1);
}

}  // namespace
