/*
 * Loads the boot and level scenes as shipped and checks that they are wired up completely. One
 * test follows the handover from scene 0 to scene 1 and what must outlive it; the other goes
 * through the level controller's references and the buttons found by name or path. A renamed
 * object or an unassigned reference in the scene data is meant to fail here.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/scenes/scenes.h"
#include "common/pool_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "game/crowd/movement.h"
#include "store/game_data.h"
#include "game/level/level_detail.h"
#include "game/level/start_scene.h"
#include "tests/support/test_world.h"

namespace {

// The game's own scene files, from the data folder CTest points at.
class LevelSceneTest : public testing_support::TestWorld {
protected:
    // Scenes are registered without a folder argument, so they come from the default data folder.
    // The store is closed first, so each test begins without values from the one before.
    LevelSceneTest() {
        engine::PlayerPrefs::Close();
        varnok::RegisterScenes(world);
    }
    ~LevelSceneTest() override { engine::PlayerPrefs::Close(); }
};

TEST_F(LevelSceneTest, BootSceneHandsOverToTheLevelSceneWhichLoadsCleanly) {
    world.LoadSceneImmediate(0);
    EXPECT_NE(world.FindObjectOfType<StartScene>(), nullptr);
    // The boot scene's pool manager fills its start-up pool of coin effects.
    GameCommon::PoolManager* pools = world.FindObjectOfType<GameCommon::PoolManager>();
    ASSERT_NE(pools, nullptr);
    // The template pointer is the key under which the pool is counted. It is kept so that the same
    // pool can be counted again after the handover.
    engine::GameObject* coinEffect = world.LoadTemplate("CoinEffect");
    EXPECT_EQ(GameCommon::PoolManager::CountPooled(coinEffect), 8);
    // Nothing here asks for scene 1: the boot scene does so itself within these two frames.
    Step(2);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(world.FindObjectOfType<StartScene>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<GameCommon::PoolManager>(), pools) << "it survives the load";
    // The same count shows that the pool was neither emptied nor filled a second time by the load.
    EXPECT_EQ(GameCommon::PoolManager::CountPooled(coinEffect), 8);
    GameData* data = world.FindObjectOfType<GameData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(GameData::instance.get(), data);
    // The log covers both scenes, so an error while booting fails the test too.
    for (const auto& line : log().lines) EXPECT_NE(line.kind, engine::LogKind::Error) << line.text;
}

TEST_F(LevelSceneTest, ControllerHasEveryPanelAndLabelAndTheControlsScriptsReachByName) {
    world.LoadSceneImmediate(1);
    Step();
    LevelDetail* level = LevelDetail::instance.get();
    ASSERT_NE(level, nullptr);
    // The list holds addresses of the Ref members, so each pass tests the controller's own
    // reference for being set.
    for (const auto* panel : {&level->inGameUI, &level->retryUI, &level->nextUI, &level->shopUI, &level->settingUI,
                              &level->levelUI, &level->nameGame, &level->objLevel, &level->popupUI, &level->rateUI,
                              &level->moreAppUI, &level->chestUI, &level->btnRetry, &level->btnNext,
                              &level->panelDaily}) {
        EXPECT_TRUE(*panel);
    }
    // Labels need a loop of their own because they are references to Text, and a braced list takes
    // a single type.
    for (const auto* text : {&level->txtNoti, &level->txtDame, &level->txtHeal, &level->txtBonusCoin,
                             &level->txtCoinNext, &level->txtCoinRetry, &level->txtCoinInGame, &level->txtCoinShop,
                             &level->txtLV}) {
        EXPECT_TRUE(*text);
    }
    EXPECT_TRUE(level->Player && level->btnAdsNext && level->btnAdsRetry && level->btnAdsShop &&
                level->btnDailyReward && level->combatTransform);
    // One entry for each of the three keys that a player can hold.
    EXPECT_EQ(level->listKey.size(), 3u);
    EXPECT_EQ(level->Player->gameObject()->name, "Player");

    // Each start-screen control and each panel's close control is a live button under its name.
    for (const char* name : {"btnPlay", "btnSetting", "btnShop", "btnLevel", "btnDailyReward", "btnMoreApp"}) {
        engine::GameObject* control = world.Find(name);
        ASSERT_NE(control, nullptr) << name;
        // A listener count above 0 shows that the button is connected, not what it does when
        // pressed.
        EXPECT_GT(control->GetComponent<engine::Button>()->onClick.listenerCount(), 0u) << name;
    }
    // The chest room has no close control: its continue button is the way out.
    const std::pair<const engine::Ref<engine::GameObject>*, const char*> closes[] = {
        {&level->settingUI, "Card/btnClose"},         {&level->shopUI, "Card/btnClose"},
        {&level->levelUI, "Card/btnClose"},           {&level->popupUI, "Card/btnClose"},
        {&level->rateUI, "Card/btnClose"},
        {&level->moreAppUI, "moreApp/Card/btnClose"}, {&level->moreAppUI, "moreAppFull/Card/btnClose"}};
    // Several panels name their close button alike, so each is looked up by a path below its own
    // panel. The more-apps panel has two layouts and so appears twice.
    for (const auto& [panel, path] : closes) {
        engine::Transform* close = (*panel)->transform()->Find(path);
        // Asserted, since the next line goes through the pointer; the message names the panel and
        // the path that failed.
        ASSERT_NE(close, nullptr) << (*panel)->name << "/" << path;
        EXPECT_GT(close->gameObject()->GetComponent<engine::Button>()->onClick.listenerCount(), 0u);
    }
}

}  // namespace
