// Where the kept interface picture is laid over a frame: every pixel a
// triangle can draw lies in a band, and rows nothing reaches are skipped.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <utility>
#include <vector>

#include "engine/render/ui_layer_bands.h"

namespace engine {
namespace {

struct Picture {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiPassCommand> commands;

    // A rectangle of two triangles, drawn as its own command with `clip` (x, y, width, height).
    void Rect(float left, float bottom, float right, float top, std::array<int, 4> clip = {0, 0, 10000, 10000}) {
        const auto first = static_cast<std::uint32_t>(vertices.size() / UiPass::kFloatsPerVertex);
        for (const auto& [x, y] : {std::pair{left, bottom}, {right, bottom}, {right, top}, {left, top}}) {
            vertices.insert(vertices.end(), {x, y, 0, 0, 1, 1, 1, 1});
        }
        const auto at = static_cast<std::uint32_t>(indices.size());
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        commands.push_back({nullptr, clip[0], clip[1], clip[2], clip[3], at, 6});
    }
    std::vector<UiBand> Bands(int width, int height) const {
        return CoveredBands(vertices, indices, commands, width, height);
    }
};

TEST(UiLayerBands, RowsNothingReachesAreLeftOut) {
    Picture picture;
    // A strip at the top and a label low down, as a run's interface has them.
    picture.Rect(0, 1240, 720, 1280);
    picture.Rect(300.5f, 40.2f, 420.7f, 70);
    EXPECT_EQ(picture.Bands(720, 1280), (std::vector<UiBand>{
                                            {300, 32, 121, 32},
                                            {300, 64, 121, 32},
                                            {0, 1216, 720, 32},
                                            {0, 1248, 720, 32},
                                        }));
}

TEST(UiLayerBands, ARowSpansEveryCommandInIt) {
    Picture picture;
    picture.Rect(10, 5, 20, 15);
    picture.Rect(100, 8, 130, 12);
    EXPECT_EQ(picture.Bands(200, 64), (std::vector<UiBand>{{10, 0, 120, 32}}));
}

TEST(UiLayerBands, ClipsAndTheScreenNarrowTheBands) {
    Picture picture;
    // Half of it clipped away, and reaching past the screen's right edge.
    picture.Rect(50, 10, 300, 20, {0, 0, 100, 100});
    picture.Rect(150, 40, 400, 50);
    // Wholly outside its clip: it draws nothing.
    picture.Rect(0, 70, 10, 80, {50, 0, 20, 100});
    EXPECT_EQ(picture.Bands(200, 70), (std::vector<UiBand>{{50, 0, 50, 32}, {150, 32, 50, 32}}));
}

TEST(UiLayerBands, TheTopBandStopsAtTheScreensEdge) {
    Picture picture;
    picture.Rect(0, 60, 10, 70);
    EXPECT_EQ(picture.Bands(10, 70), (std::vector<UiBand>{{0, 32, 10, 32}, {0, 64, 10, 6}}));
}

TEST(UiLayerBands, BrokenInputDrawsNothingOfItsOwn) {
    Picture picture;
    picture.Rect(0, 0, 10, 10);
    picture.indices[0] = 999;  // past the vertices: skipped, the rest still counts
    picture.commands.push_back({nullptr, 0, 0, 100, 100, 0, 0});    // no indices
    picture.commands.push_back({nullptr, 0, 0, 100, 100, 100, 6});  // indices past the list
    picture.Rect(0, 40, 5, 50);
    picture.vertices[6 * UiPass::kFloatsPerVertex] = std::numeric_limits<float>::quiet_NaN();  // a corner not a number
    EXPECT_EQ(picture.Bands(100, 64), (std::vector<UiBand>{{0, 0, 10, 32}, {0, 32, 5, 32}}));
    EXPECT_TRUE(picture.Bands(0, 64).empty());
}

}  // namespace
}  // namespace engine
