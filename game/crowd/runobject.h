#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

// A running obstacle (tagged "Enemy2") that knocks out the first crowd
// member it runs into, then falls over and touches nothing more.
class runobject : public engine::Component {
public:
    static constexpr float kKnockForce = 100.0f;

    bool canCollide = true;
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void OnCollisionEnter(engine::Collision& collision) override;
};
