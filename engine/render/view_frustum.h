#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

// The six planes bounding what a camera sees, taken from its view-projection
// matrix (GL clip space), for telling whether a bounding sphere can show.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // Whether any part of the sphere lies inside (a sphere merely near a
    // corner may count as inside: the test is per plane).
    bool Touches(const Vector3& center, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // xyz the inward unit normal, w the offset
};

}  // namespace engine
