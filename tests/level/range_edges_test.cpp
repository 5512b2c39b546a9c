/*
 * Loads the level scene with the coin count and level number already at INT_MAX, then checks that
 * both display correctly and that further coins leave the total unchanged.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/scenes/scenes.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/level/level_detail.h"
#include "store/game_data.h"
#include "tests/support/test_world.h"

namespace {

// The shipped level scene on a store whose counts sit at the top of the 32-bit range.
class RangeEdgesTest : public testing_support::TestWorld {
protected:
    RangeEdgesTest() {
        engine::PlayerPrefs::Close();
        varnok::RegisterScenes(world);
    }
    ~RangeEdgesTest() override { engine::PlayerPrefs::Close(); }
};

TEST_F(RangeEdgesTest, CoinsAndLevelsStopAtTheTopOfTheirRange) {
    // The fixture registers the scenes but does not load one, so these values are in place before
    // the scene first reads them.
    engine::PlayerPrefs::SetInt("_FirstTime", 1);
    engine::PlayerPrefs::SetInt("coin", INT_MAX);
    engine::PlayerPrefs::SetInt("level", INT_MAX);
    world.LoadSceneImmediate(1);
    Step();
    LevelDetail* level = LevelDetail::instance.get();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->txtLV);
    EXPECT_EQ(level->txtLV->text, "Level 2147483647");
    // Both ways of adding coins are tried. A plain signed addition to 2147483647 would overflow,
    // so the total has to stop at the limit.
    level->CollectCoins(1);
    level->AddCoins(300);
    EXPECT_EQ(GameData::instance->GetCoin(), INT_MAX);
    EXPECT_EQ(level->txtCoinShop->text, "2147483647");
}

}  // namespace
