#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/input_field.h"
#include "tests/ui/sample_panel.h"
#include "tests/ui/ui_fixture.h"

namespace ui_testing {
namespace {

using namespace engine;

// 48 dp on a 1080-pixel-wide phone of 2.625 pixels a dp, in reference units.
constexpr float kMinTouchTarget = 48.0f * 2.625f;

TEST_F(UiTest, EveryControlOfTheSamplePanelIsALargeEnoughTouchTarget) {
    SetScreen(1080, 1920);
    BuildSamplePanel(world);
    Step();
    int controls = 0;
    for (Selectable* control : world.FindObjectsOfType<Selectable>()) {
        ++controls;
        const UiRect rect = control->gameObject()->GetComponent<RectTransform>()->screenBounds();
        EXPECT_GE(rect.height(), kMinTouchTarget) << control->gameObject()->name;
        EXPECT_GE(rect.width(), kMinTouchTarget) << control->gameObject()->name;
    }
    EXPECT_EQ(controls, 4);
}

// Mean colour of a screen rectangle in an RGBA image with its top row first.
glm::vec3 MeanColor(const std::vector<std::uint8_t>& pixels, int width, int height, const UiRect& area) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
        for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
            const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
            sum += glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]);
            ++n;
        }
    }
    return n ? sum / static_cast<float>(n) : sum;
}

UiRect Shrunk(const UiRect& r, float by) { return {r.min + Vector2(by), r.max - Vector2(by)}; }

TEST_F(UiTest, TheSamplePanelIsDrawnOverTheFrame) {
    auto& render = world.GetSystem<RenderSystem>();
    if (!render.CreateOffscreen(540, 960)) GTEST_SKIP() << "no GL here";
    const SamplePanel panel = BuildSamplePanel(world);
    Step(3);
    const char* out = std::getenv("VARNOK_UI_SCREENSHOT");
    EXPECT_TRUE(render.SaveScreenshot(out ? out : "ui_sample_panel.png"));

    const std::vector<std::uint8_t> pixels = render.ReadPixels();
    auto mean = [&](const Component& c, float inset = 6.0f) {
        return MeanColor(pixels, 540, 960, Shrunk(c.gameObject()->GetComponent<RectTransform>()->screenBounds(), inset));
    };
    // The green Play button is green, the disabled one much darker than the enabled ones.
    const glm::vec3 play = mean(*panel.play);
    EXPECT_GT(play.g, play.r + 60.0f);
    const glm::vec3 video = mean(*panel.video);
    const glm::vec3 shop = mean(*panel.shop);
    EXPECT_LT(video.r + video.g + video.b, 0.75f * (shop.r + shop.g + shop.b));

    // The ring is green in its top-right quarter only.
    const UiRect ring = panel.ring->gameObject()->GetComponent<RectTransform>()->screenBounds();
    const Vector2 c = ring.center();
    const float r = ring.width() * 0.5f;
    const glm::vec3 topRight = MeanColor(pixels, 540, 960, {c + Vector2(r * 0.55f, r * 0.55f), c + Vector2(r * 0.7f, r * 0.7f)});
    const glm::vec3 topLeft = MeanColor(pixels, 540, 960, {c + Vector2(-r * 0.7f, r * 0.55f), c + Vector2(-r * 0.55f, r * 0.7f)});
    EXPECT_GT(topRight.g, topRight.r + 60.0f);
    EXPECT_LT(topLeft.g, topRight.g - 60.0f);

    // The title's letters stand out white on the orange ribbon.
    const UiRect title = panel.title->gameObject()->GetComponent<RectTransform>()->screenBounds();
    int whiteish = 0;
    for (int y = static_cast<int>(title.min.y); y < static_cast<int>(title.max.y); ++y) {
        for (int x = static_cast<int>(title.min.x); x < static_cast<int>(title.max.x); ++x) {
            const std::size_t i = (static_cast<std::size_t>(959 - y) * 540 + x) * 4;
            whiteish += pixels[i] > 240 && pixels[i + 1] > 240 && pixels[i + 2] > 240;
        }
    }
    EXPECT_GT(whiteish, 300);
}

// The largest difference of one channel between two frames, and how many pixels differ at all.
std::pair<int, int> Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int largest = 0, pixels = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(a[i + c] - b[i + c]));
        largest = std::max(largest, d);
        pixels += d > 0;
    }
    return {largest, pixels};
}

// An interface that stays is laid over the frame from a kept picture; it must
// look as it did drawn piece by piece, and a change must show in its frame.
TEST_F(UiTest, AKeptInterfaceLooksAsDrawnAndAChangeShowsAtOnce) {
    auto& render = world.GetSystem<RenderSystem>();
    if (!render.CreateOffscreen(540, 960)) GTEST_SKIP() << "no GL here";
    const SamplePanel panel = BuildSamplePanel(world);
    Step();
    const std::vector<std::uint8_t> drawn = render.ReadPixels();
    Step(2);
    const auto [keptLargest, keptPixels] = Difference(drawn, render.ReadPixels());
    EXPECT_LE(keptLargest, 2) << keptPixels << " pixels differ";

    panel.slider->value = 0.1f;
    Step();
    const std::vector<std::uint8_t> moved = render.ReadPixels();
    EXPECT_GT(Difference(drawn, moved).second, 1000) << "the slider's handle moved";
    Step(2);
    EXPECT_LE(Difference(moved, render.ReadPixels()).first, 2);
}

// A label that changes while the rest stays (a running timer) is drawn into
// the kept picture where it was and is: the frame shows the new text, nothing
// else moves, and going back gives the first picture again.
TEST_F(UiTest, AChangingLabelRedrawsOnlyItsPlaceInTheKeptInterface) {
    auto& render = world.GetSystem<RenderSystem>();
    if (!render.CreateOffscreen(540, 960)) GTEST_SKIP() << "no GL here";
    const SamplePanel panel = BuildSamplePanel(world);
    panel.title->text = "00:01.25";
    Step(3);
    const std::vector<std::uint8_t> kept = render.ReadPixels();

    panel.title->text = "00:01.27";
    Step();
    const std::vector<std::uint8_t> changed = render.ReadPixels();
    int outsideTitle = 0, insideTitle = 0;
    constexpr int kTitleRows = 200;  // the ribbon along the top of the panel
    for (std::size_t i = 0; i + 3 < kept.size(); i += 4) {
        const bool differs = std::abs(kept[i] - changed[i]) + std::abs(kept[i + 1] - changed[i + 1]) +
                                 std::abs(kept[i + 2] - changed[i + 2]) > 6;
        const bool inTitle = static_cast<int>(i / 4 / 540) < kTitleRows;
        (inTitle ? insideTitle : outsideTitle) += differs;
    }
    EXPECT_GT(insideTitle, 50) << "the new time shows";
    EXPECT_EQ(outsideTitle, 0);

    panel.title->text = "00:01.25";
    Step();
    const auto [largest, pixels] = Difference(kept, render.ReadPixels());
    EXPECT_LE(largest, 2) << pixels << " pixels differ from the first picture";
}

}  // namespace
}  // namespace ui_testing
