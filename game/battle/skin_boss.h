#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/serialize/asset_handle.h"

// Dresses the castle boss at random when he appears: one of his hats, one
// of his body materials, and a weapon for one boss in two.
class SkinBoss : public engine::Component {
public:
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> leftHand;
    // All hidden until one is picked.
    std::vector<engine::Ref<engine::GameObject>> listHat;
    std::vector<engine::MaterialHandle> listSkin;
    engine::Ref<engine::MeshRenderer> skin;
    bool hasWeapon = false;

    void Start() override;
};
