#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/ease.h"

// A set of materials given to a renderer together.
struct MaterialInfor {
    std::vector<std::shared_ptr<engine::Material>> materials;
};

// Carries the object along a smooth curve through its points. The curve is
// built anew from the points' positions at every run, so points that move
// with their parent (a launched ball assembly) take the curve along. Started
// by itself it loops for as long as it lives; a run started by a launcher
// happens once and returns the mover's parent to the pool at its end.
class MovePath : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> points;
    std::vector<engine::Vector3> vtMove;
    bool isSetPos = false;
    float timeMove = 0.0f;
    engine::Ease easeMove = engine::Ease::Unset;
    bool isStart = false;
    float timeDelayLoop = 1.0f;
    bool isRandomMaterial = false;
    engine::Ref<engine::MeshRenderer> mesh;
    std::vector<MaterialInfor> materials;
    bool isAnimationStept = false;
    engine::Ref<engine::GameObject> tranAnim;
    std::vector<bool> pointAnim;
    float timeAnim = 0.0f;
    engine::Vector3 strengAnim{0.0f};

    void Start() override;
    void MoveFollowPath(bool isLoop);
    void RandomMaterial();
    void SetPointMove();
    void AnimStept();

private:
    bool SettingsPass();
    void RunEnded(bool isLoop);

    bool warned_ = false;
};

// The path mover that ball assemblies carry; it adds nothing.
class BallMovePath : public MovePath {};
