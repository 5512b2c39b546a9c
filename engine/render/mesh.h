#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// A range of the index list (three indices a triangle) drawn with one
// material of a renderer.
struct SubMesh {
    int firstIndex = 0;
    int indexCount = 0;
};

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

// Indexed triangle-list geometry. Vertices are shared only within a flat
// face, so every face keeps its own normal and the look stays faceted.
// Triangles wind clockwise seen from the front (the side their normal
// points to).
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;
    // The same shape with fewer faces, for drawing it small on screen (null
    // when there is none). Chains run from fine to coarse.
    std::shared_ptr<Mesh> simpler;

    // This mesh `steps` links down its chain of simpler versions, stopping at
    // the coarsest.
    const Mesh& Simplified(int steps) const;

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    const Bounds& bounds() const { return bounds_; }

    // Replaces the geometry; one sub-mesh covers it all unless others are
    // given. Indices past the vertex list are dropped with their triangle.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
                     std::vector<SubMesh> subMeshes = {});

    // Never reused between meshes; the GPU copy is keyed by it.
    std::uint64_t id() const { return id_; }
    // Bumped on every change so the GPU copy knows to upload again.
    std::uint64_t version() const { return version_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    std::uint64_t id_ = NextId();
    std::uint64_t version_ = 0;

    static std::uint64_t NextId();
};

}  // namespace engine
