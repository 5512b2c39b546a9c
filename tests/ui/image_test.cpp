/*
 * Checks the geometry that images produce by measuring the draw list instead of comparing pixels.
 * ImageTest sets up one 400 x 400 image, and its tests change properties, call Draw and measure
 * the triangles with DrawnArea and DrawnBounds. They call no Step between a change and Draw, so
 * building the list must itself pick up the new values. A separate test without the fixture reads
 * the pixels of the built-in sprites.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_fixture.h"

namespace ui_testing {
namespace {

using namespace engine;

// Sums half the cross product of two edges per index triple. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so a matching total also speaks against
// overlaps. For (0,0), (400,0), (0,400) it gives 80000.
float DrawnArea(const UiDrawList& list) {
    float area = 0.0f;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

UiRect DrawnBounds(const UiDrawList& list) {
    // Starts inside out so that the first vertex replaces both corners; an empty list returns this
    // inverted rectangle.
    UiRect bounds{Vector2(1e9f), Vector2(-1e9f)};
    for (const UiVertex& v : list.vertices()) {
        bounds.min = glm::min(bounds.min, v.position);
        bounds.max = glm::max(bounds.max, v.position);
    }
    return bounds;
}

class ImageTest : public UiTest {
protected:
    // The image covers x 340 to 740 and y 760 to 1160, which the expected rectangles below build
    // on. The circle is only texture: the drawn shape is still the full square.
    ImageTest() {
        Canvas* canvas = MakeCanvas("Canvas");
        // 400 x 400 pixels centred on a 1080 x 1920 image.
        image = MakeRect("Image", canvas->transform(), {0, 0}, {400, 400})->gameObject()->AddComponent<Image>();
        image->sprite = BuiltinSprite(BuiltinShape::Circle);
    }
    const UiDrawList& Draw() { return ui().BuildDrawList(1080, 1920); }
    Image* image;
};

TEST_F(ImageTest, ARadialFillCoversItsShareTurningFromItsOrigin) {
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 2;  // top
    // Whole octants of a square cover exactly their share of it.
    for (float amount : {0.125f, 0.25f, 0.625f, 1.0f}) {
        // One octant is a triangle with legs of 200, so 0.125 gives 20000 of 160000. Amounts
        // between octants would not match: a sixteenth turn covers about 8284, not 10000.
        image->fillAmount = amount;
        EXPECT_NEAR(DrawnArea(Draw()), 400.0f * 400.0f * amount, 1.0f) << amount;
    }
    // A quarter clockwise from the top is the top-right quarter; anticlockwise the top-left.
    image->fillAmount = 0.25f;
    EXPECT_EQ(DrawnBounds(Draw()), (UiRect{{540, 960}, {740, 1160}}));
    image->fillClockwise = false;
    EXPECT_EQ(DrawnBounds(Draw()), (UiRect{{340, 960}, {540, 1160}}));
    image->fillAmount = 0.0f;
    EXPECT_TRUE(Draw().vertices().empty());
}

TEST_F(ImageTest, AHorizontalFillShowsTheLeftPartOfTheSprite) {
    // Leaves fillMethod alone, so this also relies on horizontal being the default.
    image->type = ImageType::Filled;
    image->fillAmount = 0.3f;
    const UiDrawList& list = Draw();
    EXPECT_EQ(DrawnBounds(list), (UiRect{{340, 760}, {460, 1160}}));
    float maxU = 0.0f;
    for (const UiVertex& v : list.vertices()) maxU = std::max(maxU, v.uv.x);
    // The sprite has to be cut, not squeezed: 0.3 of 400 is 120 pixels, and the texture coordinate
    // stops at the same share.
    EXPECT_FLOAT_EQ(maxU, 0.3f);
    // Fills from the right edge instead, so the 120 pixels start at 740 - 120 = 620.
    image->fillOrigin = 1;
    EXPECT_EQ(DrawnBounds(Draw()), (UiRect{{620, 760}, {740, 1160}}));
}

TEST_F(ImageTest, ASlicedPanelKeepsItsCornersAtAnySize) {
    image->sprite = BuiltinSprite(BuiltinShape::RoundedRect);
    image->type = ImageType::Sliced;
    image->gameObject()->GetComponent<RectTransform>()->sizeDelta = {900, 300};
    const UiDrawList& list = Draw();
    // Nine quads of two triangles each. It is an assertion because the vertices are indexed
    // directly next.
    ASSERT_EQ(list.indices().size(), 9u * 6u);
    // The first quad is the lower-left corner: as large as the sprite's border.
    const Vector2 corner = list.vertices()[2].position - list.vertices()[0].position;
    EXPECT_EQ(corner, Vector2(44.0f, 44.0f));
    // With 44-unit corners the centre piece is 812 x 212; the full area shows that the nine pieces
    // leave no gaps.
    EXPECT_NEAR(DrawnArea(list), 900.0f * 300.0f, 1.0f);

    image->SetNativeSize();
    EXPECT_EQ(image->gameObject()->GetComponent<RectTransform>()->sizeDelta, Vector2(128.0f, 128.0f));
}

TEST_F(ImageTest, IconsAndLabelsFadeWithTheTweenLibrary) {
    auto* label = image->gameObject()->AddComponent<Text>();
    label->text = "3";
    Tween::Fade(*image, 0.0f, 0.5f);
    Tween::Fade(*label, 0.0f, 0.5f);
    RunFor(0.25f);
    const UiDrawList& halfway = Draw();
    ASSERT_EQ(halfway.commands().size(), 2u);
    // The bounds are loose so that the check does not depend on the exact easing curve.
    EXPECT_GT(halfway.vertices().front().color.a, 0.1f);
    EXPECT_LT(halfway.vertices().front().color.a, 0.9f);
    RunFor(0.5f);
    // 0.75 seconds have now passed, beyond the 0.5 second fade, and fully transparent graphics add
    // no vertices at all. The raycast therefore cannot depend on what was drawn.
    EXPECT_TRUE(Draw().vertices().empty());
    // Faded out, it still takes touches: fading is not hiding.
    EXPECT_EQ(ui().RaycastAt(CenterOf(*image)), image->gameObject());
}

TEST(BuiltinSpritesTest, EveryShapeIsAnAntiAliasedIconFoundByName) {
    // As the game starts: drawn on workers, taken when first named (the
    // other tests here draw them on first use).
    DrawBuiltinSpritesInBackground();
    for (const char* name : {"RoundedRect", "Circle", "Coin", "Key", "Lock", "Star", "Arrow"}) {
        const auto sprite = FindBuiltinSprite(name);
        ASSERT_TRUE(sprite) << name;
        int opaque = 0, partial = 0;
        const auto& px = sprite->texture->pixels();
        // Visits the fourth byte of each four-byte pixel, its alpha.
        for (std::size_t i = 3; i < px.size(); i += 4) {
            opaque += px[i] == 255;
            partial += px[i] > 0 && px[i] < 255;
        }
        const int total = sprite->width * sprite->height;
        // A solid square or a blank texture would fail these bounds, and partly transparent pixels
        // are the sign of smoothed edges. At 128 x 128, more than 2048 pixels must be opaque.
        EXPECT_GT(opaque, total / 8) << name;
        EXPECT_LT(opaque, total) << name;
        EXPECT_GT(partial, 0) << name;
    }
    EXPECT_EQ(FindBuiltinSprite("Sword"), nullptr);
    // Lookup by name and by shape must give the same object, not two equal copies.
    EXPECT_EQ(FindBuiltinSprite("Coin"), BuiltinSprite(BuiltinShape::Coin));
}

}  // namespace
}  // namespace ui_testing
