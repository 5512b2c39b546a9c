/*
 * Feeds encoded images held in memory to DecodeImage and checks both outcomes: a texture of the
 * wanted size, or no texture and a reason in the problem string. The good inputs are a small PNG
 * and a tiny GIF. The bad ones are patched copies of that GIF, PNGs with huge claimed sizes, cut
 * data and plain text.
 */
#include "engine/render/image_decoder.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/render/texture.h"
#include "tests/support/test_images.h"

using namespace engine;

namespace {

// A view, not a copy: the string must outlive the span.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(ImageDecoder, ScalesToTheWantedSizeKeepingTheColour) {
    const std::string png = testing_support::SolidPng(3, 5, 0x10a0f0ffu);
    std::string problem;
    const auto texture = DecodeImage(AsBytes(png), "logo", 320, 156, problem);
    ASSERT_TRUE(texture) << problem;
    EXPECT_EQ(texture->width(), 320);
    EXPECT_EQ(texture->height(), 156);
    const auto& p = texture->pixels();
    // Row 78, column 160, four bytes a pixel: byte 100480, well inside the picture. The source is
    // 3 x 5, so the scaling does not keep its proportions.
    const std::size_t middle = (78u * 320u + 160u) * 4u;
    EXPECT_EQ(p[middle], 0x10);
    EXPECT_EQ(p[middle + 1], 0xa0);
    EXPECT_EQ(p[middle + 2], 0xf0);
    EXPECT_EQ(p[middle + 3], 0xff);
}

// A 1 x 1 GIF (a two-colour table, a graphic-control extension, one frame),
// and the same with its frame claiming another size.
constexpr char kGifBytes[] =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
    "!\xf9\x04\x00\x00\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
    "D\x01\x00;";
// The length is given because the data holds zero bytes, which would end the string early; the
// minus one drops the literal's own terminator.
const std::string kGif(kGifBytes, sizeof kGifBytes - 1);
std::string GifWithFrame(int width, int height) {
    std::string gif = kGif;
    // The comma opens the frame's descriptor. After it come two bytes each for left, top, width
    // and height, low byte first, so 20000 (0x4e20) is stored as 0x20, 0x4e.
    const std::size_t frame = gif.find(',');
    gif[frame + 5] = static_cast<char>(width & 0xff);
    gif[frame + 6] = static_cast<char>(width >> 8);
    gif[frame + 7] = static_cast<char>(height & 0xff);
    gif[frame + 8] = static_cast<char>(height >> 8);
    return gif;
}

TEST(ImageDecoder, ReadsAGifFrameThatFitsAndRefusesOneLargerThanItsScreenSays) {
    std::string problem;
    const auto texture = DecodeImage(AsBytes(kGif), "logo", 4, 4, problem);
    ASSERT_TRUE(texture) << problem;
    EXPECT_EQ(texture->pixels()[0], 0xff) << "the one red pixel, stretched";
    EXPECT_EQ(texture->pixels()[1], 0x00);

    // The screen says 1 x 1; the frame's own size would have had 1.6 GB
    // allocated. A stray byte before the frame, which SDL_image passes over,
    // does not hide it.
    std::string stray = GifWithFrame(20000, 20000);
    stray.insert(stray.find('!'), 1, '\0');
    // The smaller cases exceed the 1 x 1 screen in one direction only, 2 x 1 by a single pixel.
    for (const std::string& gif : {GifWithFrame(20000, 20000), GifWithFrame(1, 4097), GifWithFrame(2, 1), stray}) {
        EXPECT_FALSE(DecodeImage(AsBytes(gif), "x", 4, 4, problem));
        EXPECT_TRUE(problem.starts_with("it could not be decoded: ")) << problem;
    }
}

TEST(ImageDecoder, RefusesWhatIsNotAnImageOrTooLargeOrTruncated) {
    // A PNG's signature and header chunk take 33 bytes, so the 40 kept below end inside the next
    // chunk.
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
        // Fresh for each case, so a message left by an earlier one cannot pass for this one's.
        std::string problem;
        EXPECT_FALSE(DecodeImage(AsBytes(c.bytes), "x", 200, 200, problem)) << c.label;
        EXPECT_FALSE(problem.empty()) << c.label;
    }
}

}  // namespace
