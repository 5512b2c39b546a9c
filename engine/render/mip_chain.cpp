/*
 * Builds the smaller versions of an RGBA image by halving it again and again, each level sampled
 * from the one before. The sample positions are worked out once per column and once per row, then
 * combined for each texel. Images of odd size need uneven weights, which the same path handles.
 */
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

// Works along one axis. From 4 to 2 texels the centres fall at 0.5 and 2.5, so both weights are
// 0.5, a plain average. From 5 to 2 they fall at 0.75 and 3.25: texels 0 and 1 with weight 0.75,
// then 3 and 4 with weight 0.25.
std::vector<Tap> Taps(int source, int destination) {
    std::vector<Tap> taps(static_cast<std::size_t>(destination));
    const float scale = static_cast<float>(source) / static_cast<float>(destination);
    for (int i = 0; i < destination; ++i) {
        const float at = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        const float below = std::floor(at);
        const int first = static_cast<int>(below);
        // When halving, the clamp matters for a side of 1: the second texel would be 1, past the
        // end, and becomes 0.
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
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::uint8_t* out = level.rgba.data();
    for (const Tap& row : down) {
        const std::uint8_t* upper = rgba.data() + static_cast<std::size_t>(row.first) * rowBytes;
        const std::uint8_t* lower = rgba.data() + static_cast<std::size_t>(row.second) * rowBytes;
        for (const Tap& column : across) {
            const std::size_t left = static_cast<std::size_t>(column.first) * 4;
            const std::size_t right = static_cast<std::size_t>(column.second) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                // The bytes are promoted to int before subtracting, so a falling step gives a
                // negative difference and does not wrap.
                const float top = upper[left + c] + (upper[right + c] - upper[left + c]) * column.weight;
                const float bottom = lower[left + c] + (lower[right + c] - lower[left + c]) * column.weight;
                // Never negative: adding a half and truncating rounds to nearest.
                *out++ = static_cast<std::uint8_t>(std::min(255.0f, top + (bottom - top) * row.weight + 0.5f));
            }
        }
    }
    return level;
}

}  // namespace

std::vector<MipLevel> BuildMipChain(int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<MipLevel> chain;
    // Too few bytes would make HalfOf read past the end. The chain returned is empty, as it also
    // is for a 1 x 1 image.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return chain;
    }
    // Runs until both sides are 1, a side already at 1 staying there: 5 x 2 gives 2 x 1, then 1 x
    // 1.
    while (width > 1 || height > 1) {
        // This view into the last level is used only by HalfOf, which finishes before push_back
        // can move the chain's elements.
        const std::span<const std::uint8_t> above = chain.empty() ? rgba : std::span<const std::uint8_t>(chain.back().rgba);
        chain.push_back(HalfOf(width, height, above));
        width = chain.back().width;
        height = chain.back().height;
    }
    return chain;
}

}  // namespace engine
