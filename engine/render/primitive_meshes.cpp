/*
 * Builds flat-shaded meshes from two kinds of input: rectangles given by half-extents, and
 * profiles spun around the y axis. Both go through a FlatBuilder, which gives each face its own
 * vertices and a single normal, then hands its arrays to a Mesh. Corner order carries the outward
 * direction all the way through, which is why a profile must run from bottom to top. Chain works
 * on finished meshes, measuring the volume they enclose and rescaling the coarser ones in place.
 */
#include "engine/render/primitive_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace engine::PrimitiveMeshes {
namespace {

// Collects flat faces; a face's normal is cross(b - a, c - a) of its first corners.
class FlatBuilder {
public:
    void Triangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) { Face({a, b, c}); }
    // Corners in order around a flat face, so that cross(b - a, c - a) faces out.
    void Quad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d) {
        // At a pole two corners meet and the quad is a triangle.
        if (glm::length(b.position - a.position) < 1e-6f) return Face({a, c, d});
        if (glm::length(c.position - b.position) < 1e-6f) return Face({a, b, d});
        if (glm::length(d.position - c.position) < 1e-6f) return Face({a, b, c});
        // The lowest band of a lathe lands here when its profile starts on the axis: a and d
        // coincide, so a, b, c remain. The tolerance matters at a sphere's top, where the sine of
        // a rounded pi is not quite zero.
        if (glm::length(a.position - d.position) < 1e-6f) return Face({a, b, c});
        Face({a, b, c, d});
    }
    // Moves the arrays out, so this is the last call on a builder.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetGeometry(std::move(vertices_), std::move(indices_));
        return mesh;
    }

private:
    void Face(std::initializer_list<MeshVertex> corners) {
        const MeshVertex* c = corners.begin();
        const Vector3 n = glm::cross(c[1].position - c[0].position, c[2].position - c[0].position);
        const float length = glm::length(n);
        // A face without area has no direction to normalise; it is dropped before any vertex is
        // stored.
        if (length < 1e-9f) return;
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        for (MeshVertex v : corners) {
            v.normal = n / length;
            vertices_.push_back(v);
        }
        // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3), offset by
        // `first`. This holds for convex faces only.
        for (std::uint32_t k = 1; k + 1 < corners.size(); ++k) indices_.insert(indices_.end(), {first, first + k, first + k + 1});
    }

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

MeshVertex At(const Vector3& p, float u, float v) { return {p, Vector3(0.0f), {u, v}}; }

// A flat rectangle spanned by half-extents `u` and `v`, facing cross(u, v);
// texture s runs along v and t along u.
void Face(FlatBuilder& b, const Vector3& center, const Vector3& u, const Vector3& v) {
    b.Quad(At(center - u - v, 0, 0), At(center + u - v, 0, 1), At(center + u + v, 1, 1), At(center - u + v, 1, 0));
}

struct ProfilePoint {
    float radius;
    float y;
};

// Spins a profile (bottom to top, radius >= 0) around the y axis.
std::shared_ptr<Mesh> Lathe(const char* name, const std::vector<ProfilePoint>& profile, int segments) {
    FlatBuilder b;
    segments = std::max(3, segments);
    // At j == segments the angle is a full turn but the texture u is 1, not 0, so the closing
    // column does not run the picture backwards. The texture v follows the point's index, not its
    // height: a cylinder's side spans 1/3 to 2/3.
    const auto point = [&](int i, int j) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(segments);
        const ProfilePoint& p = profile[static_cast<std::size_t>(i)];
        return At({p.radius * std::cos(angle), p.y, p.radius * std::sin(angle)},
                  static_cast<float>(j) / static_cast<float>(segments),
                  static_cast<float>(i) / static_cast<float>(profile.size() - 1));
    };
    for (int i = 0; i + 1 < static_cast<int>(profile.size()); ++i) {
        for (int j = 0; j < segments; ++j) b.Quad(point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
    }
    return b.Build(name);
}

void AddArc(std::vector<ProfilePoint>& profile, float radius, float centerY, float fromAngle, float toAngle,
            int steps) {
    // Angle 0 is the bottom of the circle and pi its top. Both ends are included, giving steps + 1
    // points; `steps` must not be zero.
    for (int k = 0; k <= steps; ++k) {
        const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(k) / static_cast<float>(steps);
        profile.push_back({radius * std::sin(a), centerY - radius * std::cos(a)});
    }
}

// The volume a closed mesh encloses (its triangles wind clockwise from outside).
float Volume(const Mesh& mesh) {
    const std::vector<MeshVertex>& v = mesh.vertices();
    const std::vector<std::uint32_t>& index = mesh.indices();
    float sixTimes = 0.0f;
    // Each triangle and the origin span a tetrahedron whose signed volume is a sixth of this
    // product. Parts outside the mesh cancel out in the sum.
    for (std::size_t t = 0; t + 2 < index.size(); t += 3) {
        sixTimes += glm::dot(v[index[t]].position, glm::cross(v[index[t + 2]].position, v[index[t + 1]].position));
    }
    return std::abs(sixTimes) / 6.0f;
}

void ScaleToVolume(Mesh& mesh, float volume) {
    const float own = Volume(mesh);
    // A flat mesh through the origin, such as Plane, encloses nothing and keeps its size.
    if (own <= 0.0f || volume <= 0.0f) return;
    // Volume grows with the cube of length: a mesh with an eighth of the wanted volume gets k = 2.
    // Normals stay valid under a uniform scale.
    const float k = std::cbrt(volume / own);
    std::vector<MeshVertex> vertices = mesh.vertices();
    for (MeshVertex& v : vertices) v.position *= k;
    mesh.SetGeometry(std::move(vertices), mesh.indices(), mesh.subMeshes());
}

}  // namespace

std::shared_ptr<Mesh> Cube() {
    FlatBuilder b;
    // Each half-axis serves as a face centre and as a half-extent. Swapping the last two arguments
    // flips the face: cross(y, z) points to +x, cross(z, y) to -x.
    const Vector3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    Face(b, x, y, z);
    Face(b, -x, z, y);
    Face(b, y, z, x);
    Face(b, -y, x, z);
    Face(b, z, x, y);
    Face(b, -z, y, x);
    return b.Build("cube");
}

std::shared_ptr<Mesh> Sphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    // With a single step both profile points would lie on the axis and no face would survive. The
    // default 6 rings and 8 segments give 4 bands of quads and 2 of triangles, 80 triangles in
    // all.
    AddArc(profile, 0.5f, 0.0f, 0.0f, std::numbers::pi_v<float>, std::max(2, rings));
    return Lathe("sphere", profile, segments);
}

std::shared_ptr<Mesh> Capsule(int segments, int capRings) {
    const float r = 0.5f;
    const float half = std::numbers::pi_v<float> / 2.0f;
    std::vector<ProfilePoint> profile;
    capRings = std::max(1, capRings);
    AddArc(profile, r, -0.5f, 0.0f, half, capRings);
    // The lower arc ends at y = -0.5 and this one starts at y = 0.5 with the same radius, so Lathe
    // joins them into the straight wall.
    AddArc(profile, r, 0.5f, half, 2.0f * half, capRings);
    return Lathe("capsule", profile, segments);
}

std::shared_ptr<Mesh> Cylinder(int segments) {
    return Lathe("cylinder", {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, segments);
}

std::shared_ptr<Mesh> Cone(int segments) {
    return Lathe("cone", {{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, segments);
}

std::shared_ptr<Mesh> Plane() {
    FlatBuilder b;
    Face(b, Vector3(0.0f), Vector3(0, 0, 5), Vector3(5, 0, 0));
    return b.Build("plane");
}

std::shared_ptr<Mesh> Quad() {
    FlatBuilder b;
    Face(b, Vector3(0.0f), Vector3(0, 0.5f, 0), Vector3(0.5f, 0, 0));
    return b.Build("quad");
}

std::shared_ptr<Mesh> Chain(std::shared_ptr<Mesh> finest, std::initializer_list<std::shared_ptr<Mesh>> coarser) {
    // Measured once, so each coarser mesh is fitted to the finest and not to its already rescaled
    // neighbour.
    const float volume = Volume(*finest);
    Mesh* last = finest.get();
    for (const std::shared_ptr<Mesh>& next : coarser) {
        ScaleToVolume(*next, volume);
        last->simpler = next;
        last = next.get();
    }
    return finest;
}

}  // namespace engine::PrimitiveMeshes
