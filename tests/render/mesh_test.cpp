/*
 * Checks the geometry of the built-in meshes, how a mesh repairs bad indices, and how the material
 * registry finds, loads and forgets materials. The shapes run as a table through one parameterised
 * test, which compares sizes and counts and then walks the triangles. The registry test changes
 * the process-wide log and registry, so it ends by taking out its loader, its materials and its
 * sink.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/render/assets.h"
#include "engine/render/primitive_meshes.h"

namespace {

using engine::Mesh;
using engine::Vector3;

struct ShapeCase {
    const char* name;
    int triangles;
    Vector3 size;
    bool closed;  // a convex solid around the origin
    Vector3 facing;  // the one normal of a flat shape
};

// GoogleTest finds this overload by argument type and prints the shape's name instead of the raw
// bytes of the struct.
void PrintTo(const ShapeCase& shape, std::ostream* os) { *os << shape.name; }

class BuiltInShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInShapes, HaveTheirSizeAndFlatOutwardFaces) {
    const ShapeCase& c = GetParam();
    const std::shared_ptr<Mesh> mesh = engine::Meshes::Get(c.name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangleCount(), c.triangles);
    EXPECT_NEAR(glm::length(mesh->bounds().size() - c.size), 0.0f, 1e-4f);

    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const auto& a = v[idx[t]];
        const auto& b = v[idx[t + 1]];
        const auto& d = v[idx[t + 2]];
        // For the corners (0,0,0), (0,1,0), (1,0,0) this gives (0,0,-1), the way the quad faces. A
        // triangle without area gives NaN, which fails the comparisons below.
        const Vector3 faceNormal = glm::normalize(glm::cross(b.position - a.position, d.position - a.position));
        // Every corner carries its face's own normal: flat shading, and the
        // winding agrees with the normal (clockwise seen from the front).
        for (const auto* corner : {&a, &b, &d}) {
            EXPECT_NEAR(glm::length(corner->normal), 1.0f, 1e-4f);
            // The dot product of two unit vectors is the cosine of their angle, so 0.999 allows
            // about 2.6 degrees.
            EXPECT_GT(glm::dot(corner->normal, faceNormal), 0.999f) << c.name << " triangle " << t / 3;
        }
        if (c.closed) {
            // On a convex solid around the origin, an outward normal points the same way as the
            // line from the origin to its face, so the product is positive. A reversed winding
            // turns it negative.
            const Vector3 centroid = (a.position + b.position + d.position) / 3.0f;
            EXPECT_GT(glm::dot(faceNormal, centroid), 0.0f) << c.name << " faces inwards at triangle " << t / 3;
        } else {
            EXPECT_GT(glm::dot(faceNormal, c.facing), 0.999f) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, BuiltInShapes,
    testing::Values(ShapeCase{"cube", 12, {1, 1, 1}, true, {}},
                    // 8 around, 6 rings: a fan at each pole and four bands of quads
                    ShapeCase{"sphere", 8 * 2 + 8 * 4 * 2, {1, 1, 1}, true, {}},
                    ShapeCase{"capsule", 8 * 2 + 8 * 3 * 2, {1, 2, 1}, true, {}},
                    ShapeCase{"cylinder", 12 * 2 + 12 * 2, {1, 2, 1}, true, {}},
                    ShapeCase{"cone", 12 * 2, {1, 1, 1}, true, {}},
                    ShapeCase{"plane", 2, {10, 0, 10}, false, {0, 1, 0}},
                    ShapeCase{"quad", 2, {1, 1, 0}, false, {0, 0, -1}}),
    [](const testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

TEST(Mesh, BadIndicesCollapseTheirTriangleAndSubMeshesStayInside) {
    Mesh mesh("custom");
    // Index 7 has no vertex, so the second triangle 0, 7, 2 becomes 0, 0, 2, which has no area.
    // The second sub-mesh asks for 30 indices from 3 on, but only 6 whole-triangle indices remain,
    // so it is cut to 3.
    mesh.SetGeometry({{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 0}}}, {0, 1, 2, 0, 7, 2, 1}, {{0, 3}, {3, 30}});
    EXPECT_EQ(mesh.triangleCount(), 2);  // the stray seventh index goes
    EXPECT_EQ(mesh.indices()[4], 0u);
    EXPECT_EQ(mesh.subMeshes()[1].indexCount, 3);
    // The version has to move on even when the new geometry is empty, or a holder of the old
    // number would not notice the change.
    const auto before = mesh.version();
    mesh.SetGeometry({}, {});
    EXPECT_GT(mesh.version(), before);
    EXPECT_EQ(mesh.triangleCount(), 0);
}

TEST(AssetRegistries, MissingNamesAreLoggedOnceAndLoadersFillTheGaps) {
    engine::CaptureLogSink* sink = nullptr;
    auto owned = std::make_unique<engine::CaptureLogSink>();
    // The log takes ownership below, so this plain pointer is good only while the sink stays
    // registered.
    sink = owned.get();
    const int id = engine::Log::AddSink(std::move(owned));

    EXPECT_EQ(engine::Materials::Get("NoSuchMaterial"), nullptr);
    EXPECT_EQ(engine::Materials::Get("NoSuchMaterial"), nullptr);
    EXPECT_EQ(sink->Count(engine::LogKind::Warning, "Material not found: NoSuchMaterial"), 1);

    int loads = 0;
    // The loader is asked for names the registry lacks, and null means it has none either. It
    // holds a reference to the local counter, so it must be removed before the test returns.
    engine::Materials::Registry().SetLoader([&](const std::string& name) {
        ++loads;
        return name == "Red" ? std::make_shared<engine::Material>("Red", engine::Color{1, 0, 0, 1}) : nullptr;
    });
    const auto red = engine::Materials::Get("Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(engine::Materials::Get("Red"), red);  // loaded once, then shared
    EXPECT_EQ(loads, 1);
    // The loader returns null for this name, yet the built-in material must still be found.
    EXPECT_NE(engine::Materials::Get("Default"), nullptr);

    engine::Materials::Registry().SetLoader(nullptr);
    engine::Materials::Reset();
    EXPECT_EQ(engine::Materials::Registry().Find("Red"), nullptr);
    EXPECT_NE(engine::Materials::Get("Default-Particle")->mainTexture, nullptr);
    engine::Log::RemoveSink(id);
}

}  // namespace
