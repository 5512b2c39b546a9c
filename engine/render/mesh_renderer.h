#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// Draws a mesh at its object's transform. Sub-mesh i uses materials[i]; with
// more materials than sub-meshes the extra ones draw the last sub-mesh again
// on top, with fewer the last material covers the rest. No materials draws
// with "Default". Disabling the component hides the mesh.
class MeshRenderer final : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;

    // The first material, or null.
    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    // Replaces the whole list with this one material.
    void SetMaterial(std::shared_ptr<Material> m) { materials.assign(1, std::move(m)); }

    // A level-of-detail group's pick for the frame numbered `frame`: the mesh
    // drawn that frame in place of `mesh`, or null for nothing. It lasts that
    // one frame only, so a renderer whose group went away draws `mesh` again.
    void PickForFrame(std::uint64_t frame, const Mesh* drawn) {
        pickFrame_ = frame;
        picked_ = drawn;
    }
    // What the frame numbered `frame` draws (null: nothing).
    const Mesh* DrawnMesh(std::uint64_t frame) const { return pickFrame_ == frame ? picked_ : mesh.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t pickFrame_ = 0;
    const Mesh* picked_ = nullptr;
};

}  // namespace engine
