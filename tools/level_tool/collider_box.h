#pragma once

#include "engine/core/math.h"

namespace engine {
class BoxCollider;
}

namespace level_tool {

// A box collider's extent in the world: the axis-aligned box round it as its
// object stands now, scaled and turned.
struct Box {
    engine::Vector3 min;
    engine::Vector3 max;
};

Box WorldBox(const engine::BoxCollider& collider);
bool Overlap(const Box& a, const Box& b);

}  // namespace level_tool
