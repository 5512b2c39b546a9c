#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/serialize/asset_handle.h"

// An obstacle that turns see-through once the leader is inside it, so the
// player keeps sight of the crowd.
class FadeObstacle : public engine::Component {
public:
    static constexpr int kLeaderLayer = 8;

    std::vector<engine::Ref<engine::MeshRenderer>> mesh;
    engine::MaterialHandle fadeMaterial;

    void OnTriggerEnter(engine::Collider& other) override;
};
