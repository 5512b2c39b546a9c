#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/procedural_pose.h"

// Shows the animation state of the model's controller through its procedural pose.
class AnimatorPose : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::ProceduralPose> pose_;
};
