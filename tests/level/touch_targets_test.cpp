/*
 * Measures the on-screen size of the level scene's controls against a minimum touch size. The test
 * opens the panels in turn, lets the layout run, checks the controls that lie under the open
 * panel, and then puts the panel back as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "game/level/level_detail.h"
#include "tests/support/test_world.h"

namespace {

// 48 dp on a 1080-pixel-wide phone of 2.625 pixels a dp.
constexpr float kMinTouchTarget = 48.0f * 2.625f;

// Every control of the shipped level scene, panel by panel, on a 1080 x 1920 screen.
class TouchTargetTest : public testing_support::TestWorld {
protected:
    TouchTargetTest() {
        engine::PlayerPrefs::Close();
        varnok::RegisterScenes(world);
        // The screen size is set before the load, so the layout is worked out for the same phone
        // that the minimum is based on.
        world.GetSystem<engine::InputSystem>().SetScreenSize(1080, 1920);
        world.LoadSceneImmediate(1);
        Step();
    }
    ~TouchTargetTest() override { engine::PlayerPrefs::Close(); }
};

TEST_F(TouchTargetTest, EveryControlOfEveryPanelIsAtLeast48Dp) {
    LevelDetail& level = *LevelDetail::instance;
    int checked = 0;
    for (engine::GameObject* panel : {level.inGameUI.get(), level.retryUI.get(), level.nextUI.get(),
                                      level.shopUI.get(), level.settingUI.get(), level.levelUI.get(),
                                      level.chestUI.get(), level.moreAppUI.get()}) {
        // A panel reference may be unset in the scene; such a panel is passed over.
        if (!panel) continue;
        const bool was = panel->activeSelf();
        panel->SetActive(true);
        // Gives the newly shown panel a few frames to settle its layout before its bounds are
        // read.
        Step(3);
        for (engine::Selectable* control : world.FindObjectsOfType<engine::Selectable>()) {
            const engine::GameObject& object = *control->gameObject();
            // The search covers the whole world, so controls outside this panel are dropped here.
            if (!object.transform()->IsChildOf(panel->transform())) continue;
            // The scene's sliders are read-outs (the run's progress), not controls.
            if (dynamic_cast<engine::Slider*>(control)) continue;
            const auto* rect = object.GetComponent<engine::RectTransform>();
            if (!rect) continue;
            ++checked;
            const engine::UiRect bounds = rect->screenBounds();
            // The limit is 48 * 2.625 = 126 pixels, and it applies to height and width separately.
            EXPECT_GE(bounds.height(), kMinTouchTarget) << panel->name << "/" << object.name;
            EXPECT_GE(bounds.width(), kMinTouchTarget) << panel->name << "/" << object.name;
        }
        // Restoring the earlier state keeps one panel from staying open while the next is
        // measured.
        panel->SetActive(was);
        Step();
    }
    // Without this the test would pass even if the search found no controls at all.
    EXPECT_GT(checked, 20);
}

}  // namespace
