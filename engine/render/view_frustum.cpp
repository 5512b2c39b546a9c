#include "engine/render/view_frustum.h"

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
    // A point is inside when -w <= x, y, z <= w in clip space: each plane is
    // the last row of the matrix plus or minus one of the others.
    const auto row = [&](int i) {
        return glm::vec4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]);
    };
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(2 * axis)] = row(3) + row(axis);
        planes_[static_cast<std::size_t>(2 * axis + 1)] = row(3) - row(axis);
    }
    for (glm::vec4& p : planes_) {
        const float length = glm::length(Vector3(p));
        if (length > 0.0f) p /= length;
    }
}

bool ViewFrustum::Touches(const Vector3& center, float radius) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace engine
