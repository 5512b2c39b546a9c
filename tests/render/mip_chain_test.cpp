#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/mip_chain.h"

namespace {

using engine::BuildMipChain;
using engine::MipLevel;

// A one-channel image spread to RGBA (the same value in every channel).
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> rgba;
    for (int v : values) rgba.insert(rgba.end(), 4, static_cast<std::uint8_t>(v));
    return rgba;
}

std::vector<int> Red(const MipLevel& level) {
    std::vector<int> red;
    for (std::size_t i = 0; i < level.rgba.size(); i += 4) red.push_back(level.rgba[i]);
    return red;
}

TEST(MipChain, LevelsHalveDownToOnePixelEachSideOnItsOwn) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    for (const Case& c : {Case{4, 4, {{2, 2}, {1, 1}}}, Case{8, 2, {{4, 1}, {2, 1}, {1, 1}}},
                          Case{21, 35, {{10, 17}, {5, 8}, {2, 4}, {1, 2}, {1, 1}}}, Case{1, 1, {}}}) {
        const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(c.width * c.height * 4), 200);
        const auto chain = BuildMipChain(c.width, c.height, rgba);
        ASSERT_EQ(chain.size(), c.sizes.size()) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].width, c.sizes[i].first) << c.width << "x" << c.height << " level " << i + 1;
            EXPECT_EQ(chain[i].height, c.sizes[i].second) << c.width << "x" << c.height << " level " << i + 1;
            EXPECT_EQ(chain[i].rgba.size(), static_cast<std::size_t>(c.sizes[i].first * c.sizes[i].second * 4));
            EXPECT_EQ(Red(chain[i]), std::vector<int>(chain[i].rgba.size() / 4, 200)) << "a flat image stays flat";
        }
    }
}

// Each texel is the linear sample of the level above at its centre, as a
// GPU's linear blit makes it: a 2 x 2 average on even sizes, the middle
// texel of three, a 1:3 blend where a centre falls a quarter of the way
// from one texel to the next.
TEST(MipChain, TexelsAreTheLinearSampleAtTheirCentre) {
    struct Case {
        std::string what;
        int width, height;
        std::vector<int> image;
        std::vector<int> firstLevel;
    };
    const Case cases[] = {
        {"2x2 average", 2, 2, {0, 100, 200, 255}, {139}},
        {"pairs across", 4, 1, {0, 255, 10, 20}, {128, 15}},
        {"odd width: the middle texel", 3, 1, {0, 90, 255}, {90}},
        {"five wide: centres between texels", 5, 1, {0, 100, 200, 40, 80}, {75, 50}},
        {"checkerboard turns grey", 2, 2, {0, 255, 255, 0}, {128}},
    };
    for (const Case& c : cases) {
        const auto chain = BuildMipChain(c.width, c.height, Grey(c.image));
        ASSERT_FALSE(chain.empty()) << c.what;
        EXPECT_EQ(Red(chain[0]), c.firstLevel) << c.what;
    }
}

TEST(MipChain, TooFewPixelsOrNoSizeGiveNoLevels) {
    EXPECT_TRUE(BuildMipChain(4, 4, std::vector<std::uint8_t>(4 * 4 * 4 - 1)).empty());
    EXPECT_TRUE(BuildMipChain(0, 4, {}).empty());
    EXPECT_TRUE(BuildMipChain(-2, -2, std::vector<std::uint8_t>(64)).empty());
}

}  // namespace
