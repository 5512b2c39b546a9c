#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// One level of a texture's mipmap chain: RGBA, 8 bits a channel, rows top first.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The levels below a width x height RGBA image, each half the size of the
// one above (rounded down, at least 1) down to 1 x 1; level 0 itself is not
// repeated. Each texel is the bilinear sample of the level above at the
// texel's centre, clamped at the edges, which is what a GPU's mipmap
// generation by a linear blit gives: a plain 2 x 2 average where a size is
// even, a weighted one where it is odd. Building the chain here rather than
// with glGenerateMipmap keeps texture uploads free of driver shader work,
// which a software rasteriser pays for with a compile on first use.
std::vector<MipLevel> BuildMipChain(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine
