#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

// A faceted mesh re-indexed for the GPU so that faces share their corners.
// A flat mesh keeps a copy of every corner for each face it belongs to, only
// so that each face has its own normal; the renderer lights a triangle by its
// last corner alone (flat interpolation), so that corner is the only one that
// needs the face's normal. Here each triangle is turned (its winding kept) so
// that its last corner is a vertex lit with the triangle's normal, and its
// other corners are vertices shared with the faces around it. A vertex stage
// in software then shades a third to a half as many vertices, and the picture
// is the same.
struct SharedCornerMesh {
    std::vector<MeshVertex> vertices;
    // The mesh's triangles in the same order, so its sub-mesh ranges hold.
    std::vector<std::uint32_t> indices;

    // With `keepUv` corners are shared only where their texture coordinates
    // match too (for textured surfaces); without, by position alone.
    static SharedCornerMesh From(const Mesh& mesh, bool keepUv);
};

}  // namespace engine
