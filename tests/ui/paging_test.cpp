#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/paging_scroll_view.h"
#include "tests/ui/ui_fixture.h"

namespace ui_testing {
namespace {

using namespace engine;

// Five pages in a view 360 pixels wide (x 90 to 450) at 540 x 960; each page holds a button.
class PagingTest : public UiTest {
protected:
    PagingTest() {
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* viewRect = MakeRect("Pages", canvas->transform(), {0, 0}, {720, 1200});
        viewRect->gameObject()->AddComponent<Image>();
        viewRect->gameObject()->AddComponent<RectMask>();
        view = viewRect->gameObject()->AddComponent<PagingScrollView>();
        RectTransform* content = MakeRect("Content", viewRect->transform(), {0, 0}, {0, 0});
        view->content = content;
        for (int i = 0; i < 5; ++i) {
            RectTransform* page = MakeRect("Page" + std::to_string(i), content->transform(), {0, 0}, {0, 0});
            MakeButton("Item", page->transform(), {0, 0}, {400, 300}, &itemClicks);
        }
        view->previousButton = MakeButton("Previous", canvas->transform(), {-400, -800}, {160, 160}, nullptr);
        view->nextButton = MakeButton("Next", canvas->transform(), {400, -800}, {160, 160}, nullptr);
        RectTransform* dots = MakeRect("Dots", canvas->transform(), {0, -700}, {500, 40});
        for (int i = 0; i < 5; ++i) MakeRect("Dot", dots->transform(), {-200 + 100 * i, 0}, {30, 30})->gameObject()->AddComponent<Image>();
        view->pageIndicators = dots->transform();
        Step();
    }
    // Swipes from x = `from` by `pixels` (negative: to the left) over `seconds`.
    void SwipeBy(float from, float pixels, float seconds) {
        const Vector2 start(from, 480.0f);
        const int frames = std::max(2, static_cast<int>(seconds * 60.0f));
        Swipe(start, start + Vector2(pixels, 0.0f), frames);
        RunFor(1.0f);
    }
    Color DotColor(int i) const {
        return view->pageIndicators->GetChild(i)->gameObject()->GetComponent<Image>()->color();
    }

    PagingScrollView* view;
    int itemClicks = 0;
};

TEST_F(PagingTest, AFastSwipeFlipsExactlyOnePageHoweverFarItGoes) {
    // 1.2 pages' width in a tenth of a second.
    SwipeBy(440.0f, -440.0f, 0.1f);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_FLOAT_EQ(view->position(), 1.0f);
    SwipeBy(100.0f, 440.0f, 0.1f);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(itemClicks, 0);
}

TEST_F(PagingTest, ASlowDragSettlesOnTheNearestWholePage) {
    // 1.2 pages over two seconds: 432 units a second, far below the threshold.
    SwipeBy(440.0f, -432.0f, 2.0f);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_FLOAT_EQ(view->position(), 1.0f);
    // Six tenths of a page go on to the next; four tenths spring back.
    SwipeBy(400.0f, -216.0f, 1.0f);
    EXPECT_EQ(view->currentPage(), 2);
    SwipeBy(400.0f, -144.0f, 1.0f);
    EXPECT_EQ(view->currentPage(), 2);
    SwipeBy(100.0f, 144.0f, 1.0f);
    EXPECT_EQ(view->currentPage(), 2);
}

TEST_F(PagingTest, ButtonsStepAPageAndIndicatorsFollowAndTheEndsStop) {
    EXPECT_FALSE(view->previousButton->interactable);
    EXPECT_EQ(DotColor(0), view->indicatorActiveColor);
    for (int i = 0; i < 6; ++i) Tap(CenterOf(*view->nextButton));
    RunFor(1.0f);
    EXPECT_EQ(view->currentPage(), 4);
    EXPECT_FALSE(view->nextButton->interactable);
    EXPECT_TRUE(view->previousButton->interactable);
    EXPECT_EQ(DotColor(4), view->indicatorActiveColor);
    EXPECT_EQ(DotColor(0), view->indicatorInactiveColor);
    // A fast swipe past the last page stays on it.
    SwipeBy(440.0f, -440.0f, 0.1f);
    EXPECT_EQ(view->currentPage(), 4);
    Tap(CenterOf(*view->previousButton));
    EXPECT_EQ(view->currentPage(), 3);
}

TEST_F(PagingTest, OnlyTheShownPageTakesTaps) {
    Tap({270.0f, 480.0f});
    EXPECT_EQ(itemClicks, 1);
    // The next page's item reaches x = 530 on screen but lies outside the view: clipped away, not hit.
    view->GoToPage(1);
    RunFor(1.0f);
    Tap({270.0f, 480.0f});
    EXPECT_EQ(itemClicks, 2);
    Tap({535.0f, 480.0f});
    EXPECT_EQ(itemClicks, 2);
}

}  // namespace
}  // namespace ui_testing
