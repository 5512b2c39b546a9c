#include "engine/render/mesh.h"

#include <atomic>

namespace engine {

std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void Mesh::SetVertices(std::vector<MeshVertex> vertices, std::vector<SubMesh> subMeshes) {
    vertices_ = std::move(vertices);
    subMeshes_ = std::move(subMeshes);
    if (subMeshes_.empty()) subMeshes_.push_back({0, vertexCount()});
    bounds_ = {};
    if (!vertices_.empty()) {
        bounds_.min = bounds_.max = vertices_.front().position;
        for (const MeshVertex& v : vertices_) {
            bounds_.min = glm::min(bounds_.min, v.position);
            bounds_.max = glm::max(bounds_.max, v.position);
        }
    }
    ++version_;
}

}  // namespace engine
