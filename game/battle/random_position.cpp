/*
 * Draws x and z independently from the marker's corner: at x 2 with xDistance 5, points fall
 * between 2 and 7.
 */
#include "game/battle/random_position.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"

engine::Vector3 RandomPosition::RandomInArea() const {
    const engine::Vector3 p = transform()->position();
    const float x = engine::Random::Range(p.x, p.x + xDistance);
    const float z = engine::Random::Range(p.z, p.z + zDistance);
    return {x, p.y, z};
}

std::vector<engine::Vector3> RandomPosition::RandomInArea(int num) const {
    std::vector<engine::Vector3> points;
    // Must precede the cast below, which would turn a negative num into a huge size.
    if (num <= 0) return points;
    points.reserve(static_cast<std::size_t>(num));
    for (int i = 0; i < num; ++i) points.push_back(RandomInArea());
    return points;
}
