/*
 * Builds RGBA images from given bytes, a decoded file or a computed disc, all through one
 * constructor that settles the buffer's size and takes the next id. Ids count up atomically from
 * 1, so 0 stays free to mean no texture.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(std::string textureName, int width, int height, std::vector<std::uint8_t> rgba)
    : name(std::move(textureName)), width_(width), height_(height), pixels_(std::move(rgba)), id_(NextTextureId()) {
    // A short buffer is filled up with 255 (opaque white) and a long one cut, so the pixels match
    // the size; a negative side counts as 0.
    pixels_.resize(static_cast<std::size_t>(std::max(0, width_) * std::max(0, height_) * 4), 255);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Texture " + name + ": cannot read " + path + " (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(name, w, h, std::move(rgba));
}

std::shared_ptr<Texture> Texture::SoftDisc(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 255);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            // Opaque out to two thirds of the radius, then falling to 0 at the rim: at distance
            // 0.75 this is 0.25 * 3 = 0.75, stored as 191.
            const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f, 0.0f, 1.0f);
            rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)] = static_cast<std::uint8_t>(edge * 255.0f);
        }
    }
    return std::make_shared<Texture>("Default-Particle", size, size, std::move(rgba));
}

}  // namespace engine
