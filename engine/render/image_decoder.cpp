#include "engine/render/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The size a PNG's header claims, read straight from its first chunk.
bool PngHeaderSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return false;
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    width = static_cast<int>(std::min<std::uint32_t>(w, INT_MAX));
    height = static_cast<int>(std::min<std::uint32_t>(h, INT_MAX));
    return true;
}

// The widest and the tallest frame a GIF holds. A GIF's header gives the
// size of its logical screen only, and each frame carries a size of its own,
// which is what the decoder allocates: a 16 x 16 screen may hold a frame of
// 20000 x 20000. False when the blocks cannot be walked to the end; the
// decoder then refuses the file as it would.
bool GifLargestFrame(std::span<const std::uint8_t> bytes, int& width, int& height) {
    static constexpr std::uint8_t kTag[] = {'G', 'I', 'F'};
    if (bytes.size() < 13 || !std::equal(std::begin(kTag), std::end(kTag), bytes.begin())) return false;
    const auto le16 = [&](std::size_t at) { return int{bytes[at]} | (int{bytes[at + 1]} << 8); };
    const auto tableBytes = [](std::uint8_t packed) -> std::size_t {
        return (packed & 0x80) ? 3u << ((packed & 0x07) + 1) : 0u;
    };
    // Data sub-blocks: a length byte, that many bytes, until a length of 0.
    const auto skipSubBlocks = [&](std::size_t at) -> std::size_t {
        while (at < bytes.size() && bytes[at] != 0) at += 1u + bytes[at];
        return at + 1;
    };
    width = height = 0;
    std::size_t at = 13 + tableBytes(bytes[10]);
    while (at < bytes.size()) {
        const std::uint8_t block = bytes[at];
        if (block == 0x3B) return true;  // the trailer
        if (block == 0x21) {             // an extension: its label, then sub-blocks
            at = skipSubBlocks(at + 2);
        } else if (block == 0x2C) {      // a frame: place, size, flags, colours, then its pixels
            if (at + 10 > bytes.size()) return false;
            width = std::max(width, le16(at + 5));
            height = std::max(height, le16(at + 7));
            at = skipSubBlocks(at + 10 + tableBytes(bytes[at + 9]) + 1);
        } else {
            return false;
        }
    }
    // Files that end without a trailer are common, and decoders take them.
    return width > 0 || height > 0;
}

std::string SizeProblem(int width, int height) {
    return "it is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
           std::to_string(kMaxImageSide) + " a side";
}

}  // namespace

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name, int width,
                                     int height, std::string& problem) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        problem = "the wanted size is out of range";
        return nullptr;
    }
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        problem = "it is empty or too large";
        return nullptr;
    }
    int sourceWidth = 0;
    int sourceHeight = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &sourceWidth, &sourceHeight, &channels)) {
        // stb gives up on PNG headers whose pixels would pass 1 GiB; say so rather than "not an image".
        problem = PngHeaderSize(bytes, sourceWidth, sourceHeight) ? SizeProblem(sourceWidth, sourceHeight)
                                                                  : "it is not an image";
        return nullptr;
    }
    if (sourceWidth <= 0 || sourceHeight <= 0 || sourceWidth > kMaxImageSide || sourceHeight > kMaxImageSide) {
        problem = SizeProblem(sourceWidth, sourceHeight);
        return nullptr;
    }
    int frameWidth = 0;
    int frameHeight = 0;
    if (GifLargestFrame(bytes, frameWidth, frameHeight) && (frameWidth > kMaxImageSide || frameHeight > kMaxImageSide)) {
        problem = "it has a frame of " + std::to_string(frameWidth) + " x " + std::to_string(frameHeight) +
                  " pixels, more than " + std::to_string(kMaxImageSide) + " a side";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr decoded(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!decoded) {
        problem = std::string("it could not be decoded: ") + IMG_GetError();
        return nullptr;
    }
    // Both surfaces in one 32-bit layout so the smooth stretch can run.
    SurfacePtr source(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!source || !scaled || SDL_SoftStretchLinear(source.get(), nullptr, scaled.get(), nullptr) != 0) {
        problem = std::string("it could not be scaled: ") + SDL_GetError();
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(scaled->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        SDL_memcpy(rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                   pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled->pitch), rowBytes);
    }
    return std::make_shared<Texture>(name, width, height, std::move(rgba));
}

}  // namespace engine
