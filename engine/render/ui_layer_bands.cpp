/*
 * Works out which parts of a width x height image a list of UI draw commands can touch, as at most
 * one rectangle per fixed-height row. Each command's vertices are reduced to a bounding box, cut
 * to its clip rectangle and the image, and merged into the column range of the rows it crosses.
 * The result may cover too much, since gaps between commands in a row are included.
 */
#include "engine/render/ui_layer_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::vector<UiBand> CoveredBands(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                                 std::span<const UiPassCommand> commands, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // Rounds up so a partial last row counts: with bands of 16, a height of 100 gives 7 rows, the
    // last 4 high.
    const int rows = (height + kUiBandHeight - 1) / kUiBandHeight;
    // Per row, the first and one past the last column reached.
    std::vector<std::pair<int, int>> reach(static_cast<std::size_t>(rows), {width, 0});
    const std::size_t vertexCount = vertices.size() / UiPass::kFloatsPerVertex;
    for (const UiPassCommand& command : commands) {
        if (command.indexCount == 0 || command.clipWidth <= 0 || command.clipHeight <= 0) continue;
        float left = std::numeric_limits<float>::max(), bottom = left;
        float right = std::numeric_limits<float>::lowest(), top = right;
        const std::size_t first = std::min<std::size_t>(command.firstIndex, indices.size());
        const std::size_t last = std::min<std::size_t>(first + command.indexCount, indices.size());
        for (std::size_t i = first; i < last; ++i) {
            // Indices past the vertex data are skipped, so the read below stays inside the span.
            if (indices[i] >= vertexCount) continue;
            const float* v = vertices.data() + static_cast<std::size_t>(indices[i]) * UiPass::kFloatsPerVertex;
            if (!std::isfinite(v[0]) || !std::isfinite(v[1])) continue;
            left = std::min(left, v[0]);
            right = std::max(right, v[0]);
            bottom = std::min(bottom, v[1]);
            top = std::max(top, v[1]);
        }
        // Still inverted from its starting values when no usable vertex was found.
        if (left > right) continue;
        const auto clamp = [](float value, int low, int high) {
            // Clamped while still a float, because converting one outside int's range is
            // undefined.
            return static_cast<int>(std::clamp(value, static_cast<float>(low), static_cast<float>(high)));
        };
        const int x0 = std::max({clamp(std::floor(left), 0, width), command.clipX, 0});
        const int x1 = std::min({clamp(std::ceil(right), 0, width), command.clipX + command.clipWidth, width});
        const int y0 = std::max({clamp(std::floor(bottom), 0, height), command.clipY, 0});
        const int y1 = std::min({clamp(std::ceil(top), 0, height), command.clipY + command.clipHeight, height});
        if (x0 >= x1 || y0 >= y1) continue;
        // y1 is exclusive, so a box ending exactly on a band edge doesn't reach the next row.
        for (int row = y0 / kUiBandHeight; row <= (y1 - 1) / kUiBandHeight; ++row) {
            auto& [from, to] = reach[static_cast<std::size_t>(row)];
            from = std::min(from, x0);
            to = std::max(to, x1);
        }
    }
    std::vector<UiBand> bands;
    for (int row = 0; row < rows; ++row) {
        const auto [from, to] = reach[static_cast<std::size_t>(row)];
        // An untouched row still holds {width, 0} and yields no band.
        if (from >= to) continue;
        const int y = row * kUiBandHeight;
        bands.push_back({from, y, to - from, std::min(kUiBandHeight, height - y)});
    }
    return bands;
}

}  // namespace engine
