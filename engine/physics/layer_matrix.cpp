/*
 * Keeps the ignore table symmetric by writing each change to both layers' rows, so a lookup may
 * start from either layer.
 */
#include "engine/physics/layer_matrix.h"

namespace engine {

void LayerMatrix::SetIgnored(int a, int b, bool ignore) {
    if (!IsValid(a) || !IsValid(b)) return;
    auto set = [ignore](std::uint32_t& row, int bit) {
        const std::uint32_t mask = 1u << bit;
        row = ignore ? (row | mask) : (row & ~mask);
    };
    set(ignored_[static_cast<std::size_t>(a)], b);
    set(ignored_[static_cast<std::size_t>(b)], a);
}

}  // namespace engine
