/*
 * Opens the pop-up frames in an empty scene, presses their buttons and checks which actions run
 * and what becomes of the frame. FrameShow makes or reuses a frame under one shared canvas, and an
 * answer or the close button hides it and returns it to the pool. Canvas and template are static
 * in FrameShow, so they are not members of the fixture. Links go to an opener that only records
 * them, so no browser starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/scenes.h"
#include "common/pool_manager.h"
#include "engine/core/world.h"
#include "engine/device/application.h"
#include "tests/support/test_world.h"
#include "ui/frame_base.h"
#include "ui/frame_show.h"
#include "ui/privacy_policy.h"

namespace {

using GameCommon::PoolManager;

// The shipped frame templates in an empty scene, with the browser opener captured.
class FramesTest : public testing_support::TestWorld {
protected:
    FramesTest() {
        varnok::RegisterScenes(world);
        // Scene 5 gets a builder that does nothing, so whatever a test finds in the scene it has
        // put there itself.
        world.RegisterScene(5, {"empty", [](engine::World&) {}});
        world.LoadSceneImmediate(5);
        // The opener holds this fixture's address and is stored globally. The destructor must
        // clear it, or a later call would write into a fixture that no longer exists.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~FramesTest() override { engine::Application::SetUrlOpener({}); }

    // Clicks the button, or fails when the frame has none (for ASSERT_TRUE, so the test stops there).
    [[nodiscard]] static testing::AssertionResult Click(const engine::Ref<engine::Button>& button) {
        if (!button) return testing::AssertionFailure() << "the frame has no such button";
        // Fires the click handlers directly, so neither a pointer position nor a frame step is
        // needed.
        button->onClick.Invoke();
        return testing::AssertionSuccess();
    }

    std::vector<std::string> opened;
};

TEST_F(FramesTest, TwoConfirmsStackOnOneCanvasAndEachAnswerRunsOnlyItsOwnActionThenPoolsTheFrame) {
    std::vector<std::string> ran;
    PanelConfirm* first = FrameShow::ShowConfirm("First", "one", [&] { ran.push_back("yes1"); },
                                                 [&] { ran.push_back("no1"); });
    PanelConfirm* second = FrameShow::ShowConfirm("Second", "two", [&] { ran.push_back("yes2"); },
                                                  [&] { ran.push_back("no2"); });
    Step();
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->transform()->parent(), FrameShow::canvasFrame->transform());
    EXPECT_EQ(second->transform()->parent(), FrameShow::canvasFrame->transform());
    EXPECT_GT(second->transform()->GetSiblingIndex(), first->transform()->GetSiblingIndex()) << "newest on top";
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(second->txtTitle->text, "Second");
    EXPECT_EQ(second->txtContent->text, "two");

    // Answered in the opposite order and with different buttons, so actions that were mixed up
    // between the two frames would show in the list.
    ASSERT_TRUE(Click(second->btnNo));
    ASSERT_TRUE(Click(first->btnYes));
    EXPECT_EQ(ran, (std::vector<std::string>{"no2", "yes1"}));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // Hidden frames are counted under the template they were made from: both are back, ready for
    // the next confirm.
    EXPECT_EQ(PoolManager::CountPooled(FrameShow::panelConfirm.get()), 2);

    // A pooled frame comes back with its buttons still bound, once each.
    PanelConfirm* again = FrameShow::ShowConfirm("Again", "", [&] { ran.push_back("yes3"); }, nullptr);
    Step();
    // Either frame may come out of the pool; what matters is that no third one is made.
    ASSERT_TRUE(again == first || again == second);
    ASSERT_TRUE(Click(again->btnYes));
    EXPECT_EQ(ran.back(), "yes3");
    // Two earlier answers and this one make 3. A button bound again on reuse would run its action
    // twice and give 4.
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(FramesTest, TheCloseButtonRunsNoAnswerAndAFrameShownWithACloseActionRunsItWhenHidden) {
    int answers = 0;
    PanelConfirm* frame = FrameShow::ShowConfirm("Close me", "", [&] { ++answers; }, [&] { ++answers; });
    Step();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(Click(frame->btnClose));
    // Both answers share one counter, so 0 rules out yes as well as no.
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(frame->gameObject()->activeSelf());

    // A bare FrameBase on a plain object, without template or canvas, so only Show and Hide are at
    // work.
    auto* plain = world.CreateGameObject("Notice")->AddComponent<FrameBase>();
    int closed = 0;
    plain->Show([&] { ++closed; });
    plain->Hide();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(plain->gameObject()->activeSelf());
    plain->Show(nullptr);  // an empty action replaces the earlier one
    plain->Hide();
    EXPECT_EQ(closed, 1);
}

TEST_F(FramesTest, ANoticeLeavesTheNoActionAsItWasAndTheCanvasIsMadeAgainAfterItsSceneIsGone) {
    PanelConfirm* notice = FrameShow::ShowNotice("Notice", "Saved", nullptr);
    Step();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->btnNo) << "a notice has only the ok button";
    // Kept only to compare addresses later. The load below removes that canvas, so the pointer
    // must not be followed afterwards.
    engine::Canvas* before = FrameShow::canvasFrame.get();

    world.LoadSceneImmediate(5);
    Step();
    // The reference empties itself when its scene goes, and that is how the next notice can tell
    // that a new canvas is needed.
    EXPECT_FALSE(FrameShow::canvasFrame);
    ASSERT_TRUE(FrameShow::ShowNotice("Notice", "again", nullptr));
    EXPECT_TRUE(FrameShow::canvasFrame);
    EXPECT_NE(FrameShow::canvasFrame.get(), before);
}

TEST_F(FramesTest, TheRatePopupOpensTheStorePageOnYesEvenWithoutActionsAndJustClosesOnNo) {
    PanelConfirm* rate = FrameShow::ShowRatePopup(nullptr, nullptr);
    Step();
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->txtTitle->text, "Rate us!");
    EXPECT_EQ(rate->txtContent->text, "You rating helps us provide updates to the game!");
    ASSERT_TRUE(Click(rate->btnNo));
    // Checked before the popup is shown again, so the single address expected later can only come
    // from the yes click.
    EXPECT_TRUE(opened.empty());

    int rated = 0;
    rate = FrameShow::ShowRatePopup([&] { ++rated; }, nullptr);
    Step();
    ASSERT_TRUE(rate);
    ASSERT_TRUE(Click(rate->btnYes));
    // Yes does both things once: it opens the store page and runs the caller's own action.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.studio.varnok"}));
    EXPECT_EQ(rated, 1);
}

TEST_F(FramesTest, ThePrivacyPolicyOpensItsSettingInTheBrowser) {
    world.CreateGameObject("Privacy")->AddComponent<PrivacyPolicy>()->PrivacyyPolicy();
    ASSERT_EQ(opened.size(), 1u);
    // Only the start is checked, so the address in the setting can change without breaking this
    // test.
    EXPECT_TRUE(opened[0].starts_with("https://")) << opened[0];
}

}  // namespace
