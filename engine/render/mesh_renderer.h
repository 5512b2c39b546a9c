#pragma once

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

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
