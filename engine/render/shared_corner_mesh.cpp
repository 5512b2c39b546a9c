#include "engine/render/shared_corner_mesh.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// A corner's place and texture coordinates, by their bits.
struct CornerKey {
    std::array<std::uint32_t, 5> bits;
    friend bool operator==(const CornerKey&, const CornerKey&) = default;
};

struct CornerKeyHash {
    std::size_t operator()(const CornerKey& k) const {
        std::size_t h = 0;
        for (std::uint32_t b : k.bits) h = h * 0x9E3779B1u + b;
        return h;
    }
};

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

CornerKey KeyOf(const MeshVertex& v, bool keepUv) {
    return {{Bits(v.position.x), Bits(v.position.y), Bits(v.position.z), keepUv ? Bits(v.uv.x) : 0u,
             keepUv ? Bits(v.uv.y) : 0u}};
}

// The vertices made for one corner key.
struct Candidates {
    std::vector<std::uint32_t> vertices;
};

}  // namespace

SharedCornerMesh SharedCornerMesh::From(const Mesh& mesh, bool keepUv) {
    const std::vector<MeshVertex>& in = mesh.vertices();
    const std::vector<std::uint32_t>& indices = mesh.indices();
    SharedCornerMesh out;
    // A mesh with triangles but no vertices (their indices all fell back to 0) has nothing to share.
    if (in.empty()) return {{}, indices};
    out.indices.reserve(indices.size());
    // A vertex is fixed once a triangle is lit by it; until then its normal is free.
    std::vector<bool> fixed;
    std::unordered_map<CornerKey, Candidates, CornerKeyHash> byKey;

    const auto add = [&](const MeshVertex& v, bool fix) {
        const auto index = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.push_back(v);
        fixed.push_back(fix);
        byKey[KeyOf(v, keepUv)].vertices.push_back(index);
        return index;
    };
    // How well corner `v` can end a triangle of normal `n`: 0 a vertex already
    // lit that way, 1 one still free, 2 none (a new one is needed).
    const auto provoking = [&](const MeshVertex& v, const Vector3& n, std::uint32_t& found) {
        const auto it = byKey.find(KeyOf(v, keepUv));
        if (it == byKey.end()) return 2;
        int best = 2;
        for (std::uint32_t i : it->second.vertices) {
            if (fixed[i] && out.vertices[i].normal == n) {
                found = i;
                return 0;
            }
            if (!fixed[i] && best == 2) {
                found = i;
                best = 1;
            }
        }
        return best;
    };

    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const MeshVertex* corners[3] = {&in[indices[t]], &in[indices[t + 1]], &in[indices[t + 2]]};
        // The normal the triangle was lit with: its last corner's.
        const Vector3 n = corners[2]->normal;
        int rotation = 0;
        int bestScore = 3;
        std::uint32_t last = 0;
        for (int r = 0; r < 3 && bestScore > 0; ++r) {
            std::uint32_t found = 0;
            const int score = provoking(*corners[(r + 2) % 3], n, found);
            if (score < bestScore) {
                bestScore = score;
                rotation = r;
                last = found;
            }
        }
        if (bestScore == 1) {
            fixed[last] = true;
            out.vertices[last].normal = n;
        }
        if (bestScore == 2) {
            MeshVertex lit = *corners[(rotation + 2) % 3];
            lit.normal = n;
            last = add(lit, true);
        }
        for (int k = 0; k < 2; ++k) {
            const MeshVertex& corner = *corners[(rotation + k) % 3];
            const auto it = byKey.find(KeyOf(corner, keepUv));
            out.indices.push_back(it != byKey.end() ? it->second.vertices.front() : add(corner, false));
        }
        out.indices.push_back(last);
    }
    return out;
}

}  // namespace engine
