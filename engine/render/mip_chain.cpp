#include "engine/render/mip_chain.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where destination texel i's centre falls in the source, as the two source
// texels it lies between and the weight of the second.
struct Tap {
    int first;
    int second;
    float weight;
};

std::vector<Tap> Taps(int source, int destination) {
    std::vector<Tap> taps(static_cast<std::size_t>(destination));
    const float scale = static_cast<float>(source) / static_cast<float>(destination);
    for (int i = 0; i < destination; ++i) {
        const float at = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        const float below = std::floor(at);
        const int first = static_cast<int>(below);
        taps[static_cast<std::size_t>(i)] = {std::clamp(first, 0, source - 1), std::clamp(first + 1, 0, source - 1),
                                             at - below};
    }
    return taps;
}

MipLevel HalfOf(int width, int height, std::span<const std::uint8_t> rgba) {
    MipLevel level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.rgba.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) * 4);
    const std::vector<Tap> across = Taps(width, level.width);
    const std::vector<Tap> down = Taps(height, level.height);
    const auto texel = [&](int x, int y, int c) {
        return static_cast<float>(rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)]);
    };
    std::uint8_t* out = level.rgba.data();
    for (const Tap& row : down) {
        for (const Tap& column : across) {
            for (int c = 0; c < 4; ++c) {
                const float top = texel(column.first, row.first, c) * (1.0f - column.weight) +
                                  texel(column.second, row.first, c) * column.weight;
                const float bottom = texel(column.first, row.second, c) * (1.0f - column.weight) +
                                     texel(column.second, row.second, c) * column.weight;
                const float value = top * (1.0f - row.weight) + bottom * row.weight;
                *out++ = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
        }
    }
    return level;
}

}  // namespace

std::vector<MipLevel> BuildMipChain(int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<MipLevel> chain;
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return chain;
    }
    while (width > 1 || height > 1) {
        const std::span<const std::uint8_t> above = chain.empty() ? rgba : std::span<const std::uint8_t>(chain.back().rgba);
        chain.push_back(HalfOf(width, height, above));
        width = chain.back().width;
        height = chain.back().height;
    }
    return chain;
}

}  // namespace engine
