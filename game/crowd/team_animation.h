#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

// A figure's way to its animation controller, which sits on its model.
class TeamAnimation : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    void Awake() override;
};
