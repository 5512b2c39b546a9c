#pragma once

#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

// A colour as the vector the shaders take.
glm::vec4 ToVec(const Color& c);

struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

// One draw call: a sub-mesh drawn once per instance, all with one look.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    MaterialShader shader = MaterialShader::Lit;
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr;
    bool blended = false;
    bool twoSided = false;
    int firstInstance = 0;
    int instanceCount = 0;
};

// What one frame draws, in order. Opaque surfaces are grouped by mesh,
// sub-mesh, shader and texture, each instance carrying its material's
// colour, so objects that differ only in colour share one instanced draw, and
// go nearest first (groups by their nearest member) so hidden pixels are
// rejected before they are shaded. Large opaque surfaces (a road, the ground,
// a slab) are mostly seen behind the small things standing on them, so they
// are grouped apart and drawn after the others, nearest first among
// themselves: their pixels those things cover are then rejected too.
// See-through surfaces follow, farthest first, with neighbours of the same
// look merged.
class RenderQueue {
public:
    // Surfaces with a bounding radius in the world of at least this are large.
    static constexpr float kLargeRadius = 5.0f;

    // A surface with its material. `depth` is the distance along the view and
    // `radius` the radius of a sphere bounding it in the world; they order the draws.
    void AddSurface(const Mesh& mesh, int subMesh, const Material& material, const glm::mat4& model, float depth,
                    float radius = 0.0f);
    // A see-through unlit surface without a material (sprites, particles).
    void AddBlended(const Mesh& mesh, const Texture* texture, const glm::vec4& color, const glm::mat4& model,
                    float depth);

    // Lays the instances out batch by batch; call after the last Add.
    void Finish();
    void Clear();

    const std::vector<InstanceData>& instances() const { return instances_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }

private:
    struct Key {
        std::uint64_t mesh;
        int subMesh;
        MaterialShader shader;
        const Texture* texture;
        bool large;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Group {
        DrawBatch batch;
        std::vector<InstanceData> instances;
        std::vector<float> depths;  // of the instances, in the same order
        float nearest = 0.0f;
        bool large = false;
    };
    struct BlendedItem {
        DrawBatch batch;
        InstanceData instance;
        float depth;
    };

    std::unordered_map<Key, std::size_t, KeyHash> groupIndex_;
    // The first groupCount_ are this frame's; the others keep their memory for the next.
    std::vector<Group> groups_;
    std::size_t groupCount_ = 0;
    // Sorting scratch: large or not, depth, index.
    std::vector<std::tuple<bool, float, std::uint32_t>> groupOrder_;
    // Depth, index.
    std::vector<std::pair<float, std::uint32_t>> instanceOrder_;
    std::vector<BlendedItem> blended_;
    std::vector<InstanceData> instances_;
    std::vector<DrawBatch> batches_;
};

}  // namespace engine
