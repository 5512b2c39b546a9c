#include "engine/render/image_decoder.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/render/texture.h"
#include "tests/support/test_images.h"

using namespace engine;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(ImageDecoder, ScalesToTheWantedSizeKeepingTheColour) {
    const std::string png = testing_support::SolidPng(3, 5, 0x10a0f0ffu);
    std::string problem;
    const auto texture = DecodeImage(Bytes(png), "logo", 320, 156, problem);
    ASSERT_TRUE(texture) << problem;
    EXPECT_EQ(texture->width(), 320);
    EXPECT_EQ(texture->height(), 156);
    const auto& p = texture->pixels();
    const std::size_t middle = (78u * 320u + 160u) * 4u;
    EXPECT_EQ(p[middle], 0x10);
    EXPECT_EQ(p[middle + 1], 0xa0);
    EXPECT_EQ(p[middle + 2], 0xf0);
    EXPECT_EQ(p[middle + 3], 0xff);
}

TEST(ImageDecoder, RefusesWhatIsNotAnImageOrTooLargeOrTruncated) {
    const std::string good = testing_support::SolidPng(8, 8, 0xffffffffu);
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "hello"},
        {"claims 20000 x 20000", testing_support::PngClaiming(20000, 20000)},
        {"claims 4097 wide", testing_support::PngClaiming(4097, 1)},
        {"cut after the header", good.substr(0, 40)},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(DecodeImage(Bytes(c.bytes), "x", 200, 200, problem)) << c.label;
        EXPECT_FALSE(problem.empty()) << c.label;
    }
}

}  // namespace
