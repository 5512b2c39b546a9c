/*
 * Checks where rectangles land on screen, in pixels with y growing upwards from the bottom left
 * corner. The tests build a small tree under a canvas, call Step to apply the layout and compare
 * screenBounds with positions worked out by hand; after a property changes, another Step comes
 * before the bounds are read. On a 1080 x 1920 screen canvas units equal pixels, so those
 * expectations are exact, while the banner test runs on several screens and goes through the
 * canvas's scale.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/layout_group.h"
#include "tests/ui/ui_fixture.h"

namespace ui_testing {
namespace {

using namespace engine;

struct ScreenCase {
    int width;
    int height;
};

// Also used as the test name suffix, where GoogleTest accepts only letters, digits and
// underscores, hence the plain "x".
std::string ScreenName(const ScreenCase& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ScreenCase; without it a failure would print raw bytes.
void PrintTo(const ScreenCase& screen, std::ostream* os) { *os << ScreenName(screen); }

class BannerTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(BannerTest, ABottomCentredBannerStaysBottomCentred) {
    const ScreenCase screen = GetParam();
    SetScreen(screen.width, screen.height);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* banner = MakeRect("Banner", canvas->transform(), {0, 0}, {1080, 170}, {0.5f, 0.0f});
    // The pivot matches the anchor at the bottom centre, so a zero offset puts the banner's lower
    // edge exactly on the screen's.
    banner->pivot = {0.5f, 0.0f};
    RectTransform* full = MakeRect("Panel", canvas->transform(), {0, 0}, {0, 0});
    full->StretchToParent();
    Step();

    const UiRect onScreen = banner->screenBounds();
    EXPECT_NEAR(onScreen.center().x, screen.width / 2.0f, 0.5f);
    EXPECT_NEAR(onScreen.min.y, 0.0f, 0.5f);
    // The banner keeps its proportions: 1080 x 170 canvas units at the canvas's scale.
    const float scale = canvas->ScaleFor(screen.width, screen.height);
    EXPECT_NEAR(onScreen.width(), 1080.0f * scale, 0.5f);
    EXPECT_NEAR(onScreen.height(), 170.0f * scale, 0.5f);
    // Holds only if the scale stays at or below the width divided by 1080, about 0.5 on the
    // 540-wide screen; a larger one would push the banner's ends off screen.
    EXPECT_LE(onScreen.width(), screen.width + 0.5f);
    // A stretched panel covers the whole screen whatever its shape.
    EXPECT_EQ(full->screenBounds(), (UiRect{{0, 0}, {float(screen.width), float(screen.height)}}));
}

// The first two screens share the 9:16 shape and differ only in size; the third is taller, so
// width and height call for different scales.
INSTANTIATE_TEST_SUITE_P(Screens, BannerTest,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{720, 1280}, ScreenCase{1080, 2400}),
                         [](const ::testing::TestParamInfo<ScreenCase>& screen) { return ScreenName(screen.param); });

TEST_F(UiTest, PivotScaleAndOffsetOfTheTransformActAboutThePivot) {
    SetScreen(1080, 1920);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* corner = MakeRect("Corner", canvas->transform(), {-40, -40}, {200, 100}, {1.0f, 1.0f});
    corner->pivot = {1.0f, 1.0f};
    Step();
    // The pivot sits 40 in from the top right corner, at (1040, 1880), and the 200 x 100 box
    // extends left and down from it.
    EXPECT_EQ(corner->screenBounds(), (UiRect{{840, 1780}, {1040, 1880}}));

    corner->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    corner->transform()->SetLocalPosition({-10, 0, 0});
    Step();
    // The local position moves the pivot to x 1030, and halving the size about it gives 100 x 50
    // with the top edge still at 1880.
    EXPECT_EQ(corner->screenBounds(), (UiRect{{930, 1830}, {1030, 1880}}));
    EXPECT_TRUE(corner->ContainsScreenPoint({1000, 1850}));
    // This point lay inside the box before it was scaled, so hit testing must use the transformed
    // rectangle.
    EXPECT_FALSE(corner->ContainsScreenPoint({900, 1850}));
}

TEST_F(UiTest, AVerticalGroupStacksItsActiveChildrenFromTheTop) {
    SetScreen(1080, 1920);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {600, 1000});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 0};
    group->spacing = 30;
    // Stretches the children across the list: 600 less 10 of padding on each side is 580, in place
    // of their own 100. Their heights stay as they were.
    group->controlChildSize = true;
    RectTransform* a = MakeRect("A", list->transform(), {0, 0}, {100, 100});
    RectTransform* hidden = MakeRect("Hidden", list->transform(), {0, 0}, {100, 100});
    RectTransform* b = MakeRect("B", list->transform(), {0, 0}, {100, 200});
    hidden->gameObject()->SetActive(false);
    Step();
    // The list spans y 460..1460 on a 1080 x 1920 screen.
    EXPECT_EQ(a->screenBounds(), (UiRect{{250, 1340}, {830, 1440}}));
    // A ends at 1340 and the spacing of 30 puts the top of B at 1310. Had the hidden child kept
    // its place, B would be 130 lower.
    EXPECT_EQ(b->screenBounds(), (UiRect{{250, 1110}, {830, 1310}}));

    group->fitContent = true;
    Step();
    // The list shrinks from 1000 to 350: top padding, A, one gap and B, again with nothing for the
    // hidden child.
    EXPECT_FLOAT_EQ(list->screenBounds().height(), 20 + 100 + 30 + 200);
}

TEST_F(UiTest, AGridFillsRowsOfThreeLikeAShopPage) {
    SetScreen(1080, 1920);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* page = MakeRect("Page", canvas->transform(), {0, 0}, {900, 900});
    auto* grid = page->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {280, 280};
    grid->spacing = {30, 30};
    grid->columns = 3;
    std::vector<RectTransform*> items;
    // The size of 1 x 1 is a throwaway, since the grid gives each item its cell size.
    for (int i = 0; i < 9; ++i) items.push_back(MakeRect("Item" + std::to_string(i), page->transform(), {0, 0}, {1, 1}));
    Step();
    // The page spans x 90..990, y 510..1410; the 900-unit block fills it exactly.
    EXPECT_EQ(items[0]->screenBounds(), (UiRect{{90, 1130}, {370, 1410}}));
    // Item 4 is in the second row and second column, one step of 280 + 30 = 310 right of and below
    // item 0.
    EXPECT_EQ(items[4]->screenBounds(), (UiRect{{400, 820}, {680, 1100}}));
    EXPECT_EQ(items[8]->screenBounds(), (UiRect{{710, 510}, {990, 790}}));

    // Without a column count, as many columns as fit.
    grid->columns = 0;
    // Two columns need 590 and three need 900, so 600 leaves room for two. Item 2 then opens the
    // second row, where with three columns it would still be in the first.
    page->sizeDelta.x = 600;
    Step();
    EXPECT_FLOAT_EQ(items[2]->screenBounds().min.y, items[0]->screenBounds().min.y - 310);
}

}  // namespace
}  // namespace ui_testing
