#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one source of randomness: the same seed and the same input give
// the same game.
class Random {
public:
    // The seed the generator starts from when none is given.
    static constexpr std::uint32_t kDefaultSeed = 5489u;
    static void InitState(std::uint32_t seed);
    // Integer in [a, b): b is excluded; returns a when the range is empty.
    static int Range(int a, int b);
    // Float in [a, b]: both ends included.
    static float Range(float a, float b);
    // Float in [0, 1].
    static float value();

private:
    static std::mt19937& Generator();
};

}  // namespace engine
