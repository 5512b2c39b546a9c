/*
 * Collects one frame's surfaces and lays them out as instance data plus draw batches that index
 * into it. Opaque surfaces gather in groups found through a hash map, while blended ones go to a
 * flat list, since their order matters across looks. Finish sorts both and writes the output;
 * Clear must come before the next frame's surfaces. Meshes and textures are held as plain
 * pointers, so they must outlive the use of the batches.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>

namespace engine {

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

namespace {

// Leaves out the blended flag, which the caller tests itself, and the instance range, which
// differs between batches.
bool SameLook(const DrawBatch& a, const DrawBatch& b) {
    return a.mesh == b.mesh && a.subMesh == b.subMesh && a.shader == b.shader && a.color == b.color &&
           a.texture == b.texture && a.twoSided == b.twoSided;
}

// A placement gone wrong (not a number) sorts as the farthest, so the sorts stay well ordered.
float SortableDepth(float depth) { return std::isnan(depth) ? std::numeric_limits<float>::infinity() : depth; }

}  // namespace

std::size_t RenderQueue::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.mesh);
    h = h * 31u + std::hash<int>{}(k.subMesh);
    h = h * 31u + std::hash<int>{}(static_cast<int>(k.shader));
    h = h * 31u + std::hash<const void*>{}(k.texture);
    return h * 2u + (k.large ? 1u : 0u);
}

void RenderQueue::AddSurface(const Mesh& mesh, int subMesh, const Material& material, const glm::mat4& model,
                             float depth, float radius) {
    depth = SortableDepth(depth);
    DrawBatch look;
    look.mesh = &mesh;
    look.subMesh = subMesh;
    look.shader = material.shader;
    look.color = ToVec(material.color);
    look.texture = material.mainTexture.get();
    look.blended = material.transparent();
    if (look.blended) {
        // The material's colour stays in the batch here and the instance is white, so blended
        // surfaces of different colours do not merge.
        blended_.push_back({look, {model, glm::vec4(1.0f)}, depth});
        return;
    }
    // A mesh drawn at both small and large sizes gets two groups, because the size class is part
    // of the key. A radius of exactly kLargeRadius counts as large.
    const Key key{mesh.id(), subMesh, look.shader, look.texture, radius >= kLargeRadius};
    auto [it, inserted] = groupIndex_.try_emplace(key, groupCount_);
    if (inserted) {
        // Slots past groupCount_ are left from earlier frames, so every field is reset below;
        // clearing the vectors keeps their memory.
        if (groupCount_ == groups_.size()) groups_.emplace_back();
        Group& fresh = groups_[groupCount_++];
        fresh.batch = look;
        // Colours travel per instance, so the first material's colour must not stay on the whole
        // group.
        fresh.batch.color = glm::vec4(1.0f);
        fresh.instances.clear();
        fresh.depths.clear();
        fresh.nearest = depth;
        fresh.large = key.large;
    }
    Group& g = groups_[it->second];
    g.instances.push_back({model, look.color});
    g.depths.push_back(depth);
    g.nearest = std::min(g.nearest, depth);
}

void RenderQueue::AddBlended(const Mesh& mesh, const Texture* texture, const glm::vec4& color, const glm::mat4& model,
                             float depth) {
    depth = SortableDepth(depth);
    DrawBatch look;
    look.mesh = &mesh;
    look.shader = MaterialShader::Unlit;
    look.texture = texture;
    look.blended = true;
    look.twoSided = true;
    blended_.push_back({look, {model, color}, depth});
}

void RenderQueue::Finish() {
    instances_.clear();
    batches_.clear();
    // Sorting (depth, index) pairs keeps equal depths in the order they came.
    groupOrder_.clear();
    for (std::size_t i = 0; i < groupCount_; ++i) {
        const Group& g = groups_[i];
        // False sorts before true, which puts large groups last; the index settles ties in order
        // of first use.
        groupOrder_.emplace_back(g.large, g.nearest, static_cast<std::uint32_t>(i));
    }
    std::sort(groupOrder_.begin(), groupOrder_.end());
    for (const auto& [large, nearest, index] : groupOrder_) {
        Group& g = groups_[index];
        instanceOrder_.clear();
        for (std::size_t i = 0; i < g.depths.size(); ++i) instanceOrder_.emplace_back(g.depths[i], static_cast<std::uint32_t>(i));
        std::sort(instanceOrder_.begin(), instanceOrder_.end());
        // Taken before this group's instances are appended, so it marks where they begin.
        g.batch.firstInstance = static_cast<int>(instances_.size());
        g.batch.instanceCount = static_cast<int>(g.instances.size());
        for (const auto& [depth, i] : instanceOrder_) instances_.push_back(g.instances[i]);
        batches_.push_back(g.batch);
    }
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const BlendedItem& a, const BlendedItem& b) { return a.depth > b.depth; });
    for (const BlendedItem& item : blended_) {
        // Only neighbours in depth order merge, or the order would break: looks A, A, B, A give
        // batches of 2, 1 and 1. The blended test keeps the first see-through item out of the last
        // opaque batch.
        if (!batches_.empty() && batches_.back().blended && SameLook(batches_.back(), item.batch)) {
            ++batches_.back().instanceCount;
        } else {
            DrawBatch b = item.batch;
            b.firstInstance = static_cast<int>(instances_.size());
            b.instanceCount = 1;
            batches_.push_back(b);
        }
        instances_.push_back(item.instance);
    }
}

// Leaves groups_ alone: resetting the count is enough, and the instance vectors inside stay
// allocated.
void RenderQueue::Clear() {
    groupIndex_.clear();
    groupCount_ = 0;
    blended_.clear();
    instances_.clear();
    batches_.clear();
}

}  // namespace engine
