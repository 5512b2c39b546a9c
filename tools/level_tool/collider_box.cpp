/*
 * Computes world-space bounds of box colliders and tests two such bounds for overlap.
 */
#include "tools/level_tool/collider_box.h"

#include <glm/mat3x3.hpp>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"

namespace level_tool {

Box WorldBox(const engine::BoxCollider& collider) {
    const engine::Transform& t = *collider.transform();
    // The absolute value keeps half sizes positive under a mirrored (negative) scale.
    const engine::Vector3 half = glm::abs(collider.size * t.lossyScale()) * 0.5f;
    const engine::Vector3 centre = t.TransformPoint(collider.center);
    const glm::mat3 turn = glm::mat3_cast(t.rotation());
    engine::Vector3 extent(0.0f);
    // Half sizes (1, 1, 1) turned 45 degrees about y give about (1.41, 1, 1.41).
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(turn[axis]) * half[axis];
    return {centre - extent, centre + extent};
}

// Strict comparisons: boxes that merely touch do not overlap.
bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y && a.min.z < b.max.z &&
           b.min.z < a.max.z;
}

}  // namespace level_tool
