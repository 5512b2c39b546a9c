/*
 * Stores triangle geometry in a form that can be drawn without further range checks on sub-meshes,
 * and numbers meshes and their changes. SetGeometry repairs the indices first, then fits the
 * sub-meshes to the repaired list, then measures the bounds.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {

std::uint64_t Mesh::NextId() {
    // Atomic, so meshes made on different threads still get different ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

const Mesh& Mesh::Simplified(int steps) const {
    const Mesh* mesh = this;
    for (; steps > 0 && mesh->simpler; --steps) mesh = mesh->simpler.get();
    return *mesh;
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
                       std::vector<SubMesh> subMeshes) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Drops a trailing partial triangle: 8 indices become 6.
    indices_.resize(indices_.size() / 3 * 3);
    for (std::size_t t = 0; t < indices_.size(); t += 3) {
        const bool outside = std::any_of(indices_.begin() + static_cast<std::ptrdiff_t>(t),
                                         indices_.begin() + static_cast<std::ptrdiff_t>(t + 3),
                                         [&](std::uint32_t i) { return i >= vertices_.size(); });
        // A bad triangle becomes a collapsed one, keeping every sub-mesh range valid.
        if (outside) std::fill_n(indices_.begin() + static_cast<std::ptrdiff_t>(t), 3, 0u);
    }
    subMeshes_ = std::move(subMeshes);
    const int total = static_cast<int>(indices_.size());
    if (subMeshes_.empty()) subMeshes_.push_back({0, total});
    for (SubMesh& s : subMeshes_) {
        // The start is clamped first because the room left depends on it. With 12 indices, a range
        // from 9 of length 6 is cut to 3.
        s.firstIndex = std::clamp(s.firstIndex, 0, total);
        s.indexCount = std::clamp(s.indexCount, 0, total - s.firstIndex);
    }
    bounds_ = {};
    if (!vertices_.empty()) {
        // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
        bounds_.min = bounds_.max = vertices_.front().position;
        for (const MeshVertex& v : vertices_) {
            bounds_.min = glm::min(bounds_.min, v.position);
            bounds_.max = glm::max(bounds_.max, v.position);
        }
    }
    ++version_;
}

}  // namespace engine
