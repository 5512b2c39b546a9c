/*
 * Compares built-in meshes with the form SharedCornerMesh makes of them, in which triangles share
 * vertices. Every triangle is looked up through both index lists and must have the same corners in
 * the same winding, while the vertex count may only stay or fall. Two plain tests add a mesh whose
 * indices point at nothing and the savings expected for a cube and a sphere.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/assets.h"
#include "engine/render/shared_corner_mesh.h"

namespace {

using engine::Mesh;
using engine::MeshVertex;
using engine::SharedCornerMesh;

struct SharingCase {
    const char* mesh;
    bool keepUv;
};

void PrintTo(const SharingCase& c, std::ostream* os) { *os << c.mesh << (c.keepUv ? " textured" : " untextured"); }

class SharedCorners : public testing::TestWithParam<SharingCase> {};

// Each triangle keeps its corners in its winding (turned at most), and the
// corner the GPU lights it by carries the normal it was lit with before.
TEST_P(SharedCorners, DrawTheSameTrianglesLitTheSameWithFewerVertices) {
    const SharingCase& c = GetParam();
    const Mesh& mesh = *engine::Meshes::Get(c.mesh);
    const SharedCornerMesh shared = SharedCornerMesh::From(mesh, c.keepUv);
    ASSERT_EQ(shared.indices.size(), mesh.indices().size());
    EXPECT_LE(shared.vertices.size(), mesh.vertices().size());
    // Positions are compared exactly, as corners are to be reused and not recomputed. The uv
    // counts only when the case asks to keep it; normals are checked apart, below.
    const auto same = [&](const MeshVertex& a, const MeshVertex& b) {
        return a.position == b.position && (!c.keepUv || a.uv == b.uv);
    };
    for (std::size_t t = 0; t < mesh.indices().size(); t += 3) {
        const MeshVertex* before[3];
        const MeshVertex* after[3];
        for (std::size_t k = 0; k < 3; ++k) {
            before[k] = &mesh.vertices()[mesh.indices()[t + k]];
            ASSERT_LT(shared.indices[t + k], shared.vertices.size());
            after[k] = &shared.vertices[shared.indices[t + k]];
        }
        // Stays -1 if no rotation fits. Corners A B C stored as B C A match at r = 1; A C B has
        // the opposite winding and matches none.
        int turn = -1;
        for (int r = 0; r < 3 && turn < 0; ++r) {
            if (same(*after[0], *before[r]) && same(*after[1], *before[(r + 1) % 3]) &&
                same(*after[2], *before[(r + 2) % 3])) {
                turn = r;
            }
        }
        EXPECT_GE(turn, 0) << "triangle " << t / 3 << " lost a corner or its winding";
        // Not matched through the turn: in B C A the last corner lies at A, yet it must carry the
        // normal C had.
        EXPECT_EQ(after[2]->normal, before[2]->normal) << "triangle " << t / 3 << " is lit differently";
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltInShapes, SharedCorners,
                         testing::Values(SharingCase{"cube", true}, SharingCase{"cube", false},
                                         SharingCase{"sphere", true}, SharingCase{"sphere", false},
                                         SharingCase{"capsule", false}, SharingCase{"cylinder", false},
                                         SharingCase{"cone", true}, SharingCase{"quad", false}),
                         [](const auto& test) {
                             return std::string(test.param.mesh) + (test.param.keepUv ? "Textured" : "Untextured");
                         });

TEST(SharedCorners, TrianglesWithoutVerticesAreLeftAsTheyAre) {
    Mesh broken("broken");
    // Indices 0, 1 and 2 with no vertices at all: From must hand them back without looking any of
    // them up.
    broken.SetGeometry({}, {0, 1, 2});
    const SharedCornerMesh shared = SharedCornerMesh::From(broken, false);
    EXPECT_TRUE(shared.vertices.empty());
    EXPECT_EQ(shared.indices, broken.indices());
}

TEST(SharedCorners, FiguresShadeFarFewerVertices) {
    // Eight corners are enough because each of the six face normals can have a corner of its own
    // to sit on.
    EXPECT_EQ(SharedCornerMesh::From(*engine::Meshes::Get("cube"), false).vertices.size(), 8u);
    const Mesh& sphere = *engine::Meshes::Get("sphere");
    EXPECT_LT(SharedCornerMesh::From(sphere, true).vertices.size() * 2, sphere.vertices().size());
}

}  // namespace
