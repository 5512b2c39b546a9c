#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

// A marker spanning a rectangle on the ground: from its world position
// `xDistance` along world x and `zDistance` along world z, at its height.
// Crowd figures gather in one after the finish line; guards take position in another.
class RandomPosition : public engine::Component {
public:
    float xDistance = 5.0f;
    float zDistance = 5.0f;

    // One uniform point of the rectangle.
    engine::Vector3 RandomInArea() const;
    // `num` independent points; none when num is 0 or less.
    std::vector<engine::Vector3> RandomInArea(int num) const;
};
