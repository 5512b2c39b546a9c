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
    // The signature takes 8 bytes, the chunk's length and type 8 more, then width and height 4
    // each, which makes 24.
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return false;
    // PNG numbers are big-endian: the bytes 0, 0, 4, 0 give 1024.
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    // Capped because a value above INT_MAX would not fit the int and could come out negative.
    width = static_cast<int>(std::min<std::uint32_t>(w, INT_MAX));
    height = static_cast<int>(std::min<std::uint32_t>(h, INT_MAX));
    return true;
}

struct StbPixelsDeleter {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using StbPixelsPtr = std::unique_ptr<stbi_uc, StbPixelsDeleter>;

bool IsGif(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kTag[] = {'G', 'I', 'F', '8'};
    return bytes.size() >= 4 && std::equal(std::begin(kTag), std::end(kTag), bytes.begin());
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
    // A GIF's header gives the size of its logical screen only, and each frame
    // carries a size of its own: SDL_image sizes its surface by the first
    // frame it can read, which a 35-byte file sets to 20000 x 20000 behind a
    // 16 x 16 screen. stb_image composes the frame onto the screen checked
    // above and refuses one reaching outside it, so GIFs are decoded by it.
    StbPixelsPtr gifPixels;
    SurfacePtr decoded;
    if (IsGif(bytes)) {
        int gifWidth = 0;
        int gifHeight = 0;
        int gifChannels = 0;
        gifPixels.reset(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &gifWidth, &gifHeight,
                                              &gifChannels, 4));
        if (!gifPixels) {
            problem = std::string("it could not be decoded: ") + stbi_failure_reason();
            return nullptr;
        }
        decoded.reset(SDL_CreateRGBSurfaceWithFormatFrom(gifPixels.get(), gifWidth, gifHeight, 32, gifWidth * 4,
                                                         SDL_PIXELFORMAT_RGBA32));
    } else {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        decoded.reset(stream ? IMG_Load_RW(stream, 1) : nullptr);
    }
    if (!decoded) {
        problem = std::string("it could not be decoded: ") + (gifPixels ? SDL_GetError() : IMG_GetError());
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
