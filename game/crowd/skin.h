#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/serialize/asset_handle.h"

// Dresses one figure in a skin: a body mesh and material per skin index.
class Skin : public engine::Component {
public:
    bool mainPlayer = false;
    engine::Ref<engine::MeshRenderer> skin;
    std::vector<engine::MeshHandle> meshesSkin;
    std::vector<engine::MaterialHandle> listSkin;

    // The leader wears the chosen skin from the start; members when they join.
    void Start() override;
    void SetSkin(int id);
};
