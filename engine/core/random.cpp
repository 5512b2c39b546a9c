#include "engine/core/random.h"

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(kDefaultSeed);
    return generator;
}

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Rejection sampling keeps every value equally likely and the sequence
    // identical across standard libraries (std distributions are not).
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    return static_cast<float>(static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
