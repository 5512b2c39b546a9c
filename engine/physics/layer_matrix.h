#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 physics layers meet each other; all pairs do by default.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    static bool IsValid(int layer) { return layer >= 0 && layer < kLayers; }
    // The layer an object on `layer` is simulated on: one outside 0 to 31 uses 0.
    static int UsedLayer(int layer) { return IsValid(layer) ? layer : 0; }
    // Out-of-range layers are ignored.
    void SetIgnored(int a, int b, bool ignore);
    bool Ignored(int a, int b) const {
        return IsValid(a) && IsValid(b) && (ignored_[static_cast<std::size_t>(a)] >> b & 1u) != 0;
    }

private:
    std::array<std::uint32_t, kLayers> ignored_{};
};

}  // namespace engine
