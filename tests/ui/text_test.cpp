/*
 * Checks text from markup to pixels, one stage at a time. Tagged strings are parsed into coloured
 * runs, runs are laid out into lines with a made-up measure, and whole labels are drawn through a
 * canvas into a draw list whose texture is then inspected. One test rasterises runs directly,
 * without a label. The label tests build a draw list before they read a rendered size, and build
 * again after each change.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "tests/ui/ui_fixture.h"

namespace ui_testing {
namespace {

using namespace engine;

// Written as bytes over 255, like the tag #4BFB2F, so that the parsed colour can be compared for
// equality.
const Color kGreen{0x4B / 255.0f, 0xFB / 255.0f, 0x2F / 255.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// One input and the runs expected from it. The label becomes part of the test's name, so it must
// be unique and made of letters and digits.
struct RichCase {
    const char* label;
    const char* source;
    std::vector<TextRun> runs;
};

// GoogleTest finds this by argument-dependent lookup and prints the label; otherwise it would
// print the struct's raw bytes.
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.label; }

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

// Compares whole vectors, so a text split into more runs than expected fails even if the joined
// text is right.
TEST_P(RichTextTest, SplitsIntoColouredRuns) { EXPECT_EQ(ParseRichText(GetParam().source), GetParam().runs); }

// A run without a colour lies outside any valid tag. In the nested case "d" goes back to red, not
// to no colour, so closing a tag must restore the one around it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTest,
    ::testing::Values(
        // The upgrade buttons' level lines.
        RichCase{"UpgradeLevelLine", "3       <color=#4BFB2F>4</color>", {{"3       ", std::nullopt}, {"4", kGreen}}},
        RichCase{"UpgradePercentLine", "+30%       <color=#4BFB2F>+40%</color>", {{"+30%       ", std::nullopt}, {"+40%", kGreen}}},
        RichCase{"NestedColoursReturnToTheOuterOne", "a<color=#FF0000>b<color=#4BFB2F>c</color>d</color>e",
                 {{"a", std::nullopt}, {"b", kRed}, {"c", kGreen}, {"d", kRed}, {"e", std::nullopt}}},
        RichCase{"AlphaFromTheFourthByte", "<color=#FF000080>x</color>", {{"x", Color{1.0f, 0.0f, 0.0f, 128 / 255.0f}}}},
        // Malformed tags stay as written; an open tag colours the rest.
        RichCase{"BadHexStaysAsWritten", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt}}},
        RichCase{"StrayCloseStaysAsWritten", "1 < 2 </color>", {{"1 < 2 </color>", std::nullopt}}},
        RichCase{"OpenTagColoursTheRest", "<color=#FF0000>open", {{"open", kRed}}},
        RichCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<RichCase>& rich) { return std::string(rich.param.label); });

TEST(TextLayoutTest, WrapsBetweenWordsAndKeepsRunColoursAcrossLines) {
    // Every character is 10 units wide.
    const auto measure = [](std::string_view s) { return 10.0f * static_cast<float>(s.size()); };
    // At 65 units a line holds six characters. "aaa bbb" would need 70, so it breaks after "aaa";
    // "bbb cc" takes 60 and fits; "dddddddd" needs 80 and fits nowhere.
    const std::vector<TextRun> runs = {{"aaa bbb ", std::nullopt}, {"cc dddddddd", kGreen}};
    const std::vector<LaidOutLine> lines = LayoutText(runs, 65.0f, measure);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].pieces.size(), 1u);
    EXPECT_EQ(lines[0].pieces[0].text, "aaa");
    // The space at the break is dropped: with it the width would be 40.
    EXPECT_FLOAT_EQ(lines[0].width, 30.0f);
    ASSERT_EQ(lines[1].pieces.size(), 2u);
    EXPECT_EQ(lines[1].pieces[0].text, "bbb ");
    EXPECT_EQ(lines[1].pieces[1].text, "cc");
    EXPECT_EQ(lines[1].pieces[1].color, kGreen);
    // Here the space is inside the line and stays with the first run, so the second piece starts
    // after four characters.
    EXPECT_FLOAT_EQ(lines[1].pieces[1].x, 40.0f);
    // A word longer than the line stays whole on a line of its own.
    EXPECT_EQ(lines[2].pieces[0].text, "dddddddd");

    // A width of zero turns wrapping off: only the newline starts a new line, and three words stay
    // on one.
    EXPECT_EQ(LayoutText({{"one\ntwo", std::nullopt}}, 0.0f, measure).size(), 2u);
    EXPECT_EQ(LayoutText({{"one two three", std::nullopt}}, 0.0f, measure).size(), 1u);
}

TEST_F(UiTest, TextIsDrawnAtTheScreensPixelSizeWithItsColours) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Label", canvas->transform(), {0, 0}, {800, 200});
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = "Level <color=#4BFB2F>12</color>";
    label->fontSize = 80;
    label->SetColor({1, 1, 1, 1});

    // Returns a copy of the texture handle, not a reference into the list, so the first result can
    // still be used after the second build.
    auto texture = [&](int w, int h) {
        const UiDrawList& list = ui().BuildDrawList(w, h);
        EXPECT_EQ(list.commands().size(), 1u);
        return list.commands().at(0).texture;
    };
    auto half = texture(540, 960);
    ASSERT_TRUE(half);
    // Drawn again on a screen twice the size, the glyphs are rasterised twice as large.
    auto full = texture(1080, 1920);
    EXPECT_NEAR(full->height(), half->height() * 2, 3);
    // The size is in canvas units, so it stays near the font size of 80 although the bitmap
    // doubled; anything from about 82 to 106 passes.
    EXPECT_NEAR(label->renderedSize().y, 80 * 1.17, 12);

    // The digits are green, the word white: look for both among the covered pixels.
    bool green = false, white = false;
    const auto& px = full->pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // Skips pixels that are not almost opaque, so the soft edges of glyphs don't blur the
        // colour test.
        if (px[i + 3] < 250) continue;
        // The tag's colour is 75, 251, 47 in bytes, well inside these limits.
        green |= px[i] < 120 && px[i + 1] > 230 && px[i + 2] < 90;
        white |= px[i] > 250 && px[i + 1] > 250 && px[i + 2] > 250;
    }
    EXPECT_TRUE(green);
    EXPECT_TRUE(white);

    // Fading changes the vertices only: the same bitmap is reused.
    label->SetColor({1, 1, 1, 0.5f});
    const UiDrawList& faded = ui().BuildDrawList(1080, 1920);
    // Compares the handles, not the pixels: an equal bitmap made anew would fail.
    EXPECT_EQ(faded.commands().at(0).texture, full);
    EXPECT_FLOAT_EQ(faded.vertices().at(0).color.a, 0.5f);
}

TEST_F(UiTest, AnOutlineRingsTheGlyphsWithoutMovingTheText) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Label", canvas->transform(), {0, 0}, {800, 200});
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = "Storm the castle";
    label->fontSize = 60;
    label->SetColor({1, 1, 1, 1});
    // Gives the texture and the first vertex's position, both copied, so that results from before
    // and after a change can be compared.
    const auto draw = [&] {
        const UiDrawList& list = ui().BuildDrawList(1080, 1920);
        EXPECT_EQ(list.commands().size(), 1u);
        return std::make_pair(list.commands().at(0).texture, list.vertices().at(0).position);
    };
    const auto [plain, plainCorner] = draw();
    const Vector2 plainSize = label->renderedSize();

    label->outlineColor = {0.05f, 0.05f, 0.1f, 1.0f};
    label->outlineWidth = 4.0f;  // canvas units; the reference screen draws them as 4 pixels
    const auto [ringed, ringedCorner] = draw();
    ASSERT_TRUE(plain && ringed);
    // The ring adds 4 pixels on each side, hence 8 in each direction.
    EXPECT_EQ(ringed->width(), plain->width() + 8);
    EXPECT_EQ(ringed->height(), plain->height() + 8);
    // The reported size leaves the ring out, so adding an outline doesn't change the space a label
    // takes; only the drawn quad starts 4 units further left.
    EXPECT_EQ(label->renderedSize(), plainSize);
    EXPECT_FLOAT_EQ(ringedCorner.x, plainCorner.x - 4.0f);

    // White glyphs, a dark ring round them, and clear pixels where neither reaches.
    int white = 0, dark = 0;
    const auto& px = ringed->pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        if (px[i + 3] < 250) continue;
        // Red alone tells the two apart: glyphs are at 255 and the ring at about 13. Blends
        // between them count as neither.
        white += px[i] > 245 ? 1 : 0;
        dark += px[i] < 30 && px[i + 2] < 40 ? 1 : 0;
    }
    EXPECT_GT(white, 200);
    EXPECT_GT(dark, white / 2);
    EXPECT_EQ(px[3], 0);  // the top-left corner lies beyond the ring

    // A runaway width is held to the widest ring; a transparent colour draws none.
    label->outlineWidth = 1e30f;
    EXPECT_EQ(draw().first->width(), plain->width() + 2 * kMaxTextOutlinePixels);
    // The width is still the huge one, so this shows that zero alpha is enough to drop the ring
    // and its margin.
    label->outlineColor.a = 0.0f;
    EXPECT_EQ(draw().first->width(), plain->width());
}

TEST_F(UiTest, WrappedTextGrowsDownwardsWithinItsWidth) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Label", canvas->transform(), {0, 0}, {400, 100});
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = "You don't have enough coin. Watch the ads or continue playing to earn more.";
    label->fontSize = 40;
    ui().BuildDrawList(1080, 1920);
    // More than the box's 100 units: wrapping is bound by the width, while the height may run
    // over.
    EXPECT_GT(label->renderedSize().y, 150.0f);
    EXPECT_LE(label->renderedSize().x, 400.0f);
    label->wrap = false;
    ui().BuildDrawList(1080, 1920);
    EXPECT_GT(label->renderedSize().x, 1000.0f);
}

// Each face is one font set to the size asked for: labels of several sizes
// drawn in turn each get their own size's glyphs, the same every time.
TEST_F(UiTest, LabelsOfDifferentSizesDrawnInTurnKeepTheirOwnGlyphs) {
    const std::vector<TextRun> runs = {{"Level 30", std::nullopt}};
    // Rasterises without a label or canvas, so the sizes are plain pixels and nothing a label
    // might keep can hide a wrong glyph size.
    const auto draw = [&](int pixels, bool bold) {
        TextStyle style;
        style.pixelSize = pixels;
        style.bold = bold;
        TextBitmap bitmap = RasterizeText(runs, style);
        EXPECT_TRUE(bitmap.texture);
        return bitmap;
    };
    const TextBitmap small = draw(20, false);
    const TextBitmap large = draw(60, false);
    const TextBitmap boldSmall = draw(20, true);
    // Three times the pixel size should give about three times the height; twice is asked, to
    // leave room for rounding.
    EXPECT_GT(large.height, 2 * small.height);
    EXPECT_GT(boldSmall.width, small.width);
    // Drawn after another size and the bold face were used, so a size left over from either would
    // show as different pixels.
    const TextBitmap smallAgain = draw(20, false);
    EXPECT_EQ(smallAgain.width, small.width);
    EXPECT_EQ(smallAgain.height, small.height);
    EXPECT_EQ(smallAgain.texture->pixels(), small.texture->pixels());
    EXPECT_EQ(draw(60, false).texture->pixels(), large.texture->pixels());
}

TEST_F(UiTest, ARunawayLabelIsCutToABitmapOfBoundedSize) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Label", canvas->transform(), {0, 0}, {400, 100});
    auto* label = rt->gameObject()->AddComponent<Text>();
    // The accented letters take two bytes each, so a cut at an arbitrary byte could fall inside a
    // character.
    std::string words;
    while (words.size() < 200000) words += "coins \xc3\xa9t\xc3\xa9 ";
    // Wrapped, the text grows in height; on one line it grows in width. Each way puts a different
    // side of the bitmap to the test.
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        label->text = words;
        label->wrap = wrap;
        const UiDrawList& list = ui().BuildDrawList(1080, 1920);
        ASSERT_EQ(list.commands().size(), 1u);
        const auto& texture = list.commands().at(0).texture;
        ASSERT_TRUE(texture);
        EXPECT_LE(texture->width(), kMaxTextBitmapSide);
        EXPECT_LE(texture->height(), kMaxTextBitmapSide);
        // Emptied and built once more, so that the next round starts from a label with no text.
        label->text = "";
        ui().BuildDrawList(1080, 1920);
    }
}

}  // namespace
}  // namespace ui_testing
