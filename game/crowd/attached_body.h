#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

// A group of idle figures on the track. Touched by the crowd it joins it:
// hangs under the leader, dresses its figures and sets them running, and in
// turn recruits every group it touches.
class AttachedBody : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> underMePPl;
    engine::Ref<engine::Transform> playerTransform;
    std::vector<engine::Ref<engine::Animator>> animator;
    bool isAdd = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Dresses, re-tags and sets running every figure still there.
    void ChangeMaterails();
    // An emptied group switches its trigger off and recruits nothing more.
    void RemovePlayer(engine::GameObject* player);
};
