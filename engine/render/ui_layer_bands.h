#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/ui_pass.h"

namespace engine {

// A strip of the screen, in pixels from the bottom-left corner.
struct UiBand {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const UiBand&, const UiBand&) = default;
};

// Where a picture of the interface holds anything: the screen cut into rows
// of kUiBandHeight pixels, each row narrowed to the columns its triangles
// reach within their clips; rows nothing reaches are left out, bottom row
// first. A triangle covers only pixels whose centres lie inside it, so every
// pixel it draws is in a band. Laying the picture over a frame only there
// leaves every other pixel as the transparent rest of it would, at a
// fraction of a full-screen draw. Vertices are UiPass records; indices past
// the vertices are skipped.
inline constexpr int kUiBandHeight = 32;

std::vector<UiBand> CoveredBands(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                                 std::span<const UiPassCommand> commands, int width, int height);

}  // namespace engine
