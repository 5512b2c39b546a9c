/*
 * Runs the game's own boot and level scene files in a test world and checks that the first leads
 * to the second. The fixture registers the level types, installs the data folder and gives the
 * scenes their indexes; the test then loads index 0 and steps the world.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/serialize/data_dir.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/type_registry.h"
#include "game/level/game_data.h"
#include "game/level/register_level_types.h"
#include "game/level/start_scene.h"
#include "tests/support/test_world.h"

namespace {

// The game's own scene files, from the data folder CTest points at.
class GameScenesTest : public testing_support::TestWorld {
protected:
    GameScenesTest() {
        auto registry = std::make_shared<engine::TypeRegistry>();
        RegisterLevelTypes(*registry);
        engine::InstallData(world, registry, engine::ResolveDataDir());
        engine::RegisterSceneFile(world, 0, "boot");
        engine::RegisterSceneFile(world, 1, "level");
    }
};

TEST_F(GameScenesTest, BootSceneHandsOverToTheLevelSceneWhichHoldsGameData) {
    world.LoadSceneImmediate(0);
    ASSERT_EQ(world.AllObjects().size(), 1u);
    EXPECT_NE(world.FindObjectOfType<StartScene>(), nullptr);
    // Loading only creates StartScene; the change to scene 1 happens while the world steps.
    Step(2);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(world.FindObjectOfType<StartScene>(), nullptr);
    GameData* data = world.FindObjectOfType<GameData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(GameData::instance.get(), data);
    // Each error line is reported with its text, so a broken scene file shows its cause even if
    // the objects above were found.
    for (const auto& line : log().lines) EXPECT_NE(line.kind, engine::LogKind::Error) << line.text;
}

}  // namespace
