#pragma once

#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// A figure's way to its animation controller, which sits on its model, and
// the stripping of its physics when an obstacle knocks it out.
class TeamAnimation : public engine::Component {
public:
    static constexpr float kStripDelay = 0.01f;

    engine::Ref<engine::Animator> animator;

    void Awake() override;
    // Removes the figure's body, collider, drag mark and leader movement a
    // moment later, then runs callBack (if any) at once.
    void Die(std::function<void()> callBack);
};

// A figure's animation controller: the leader's own (its Movement's) or a
// crowd member's (its TeamAnimation's); null when it has neither.
engine::Animator* FigureAnimator(engine::GameObject& figure);
