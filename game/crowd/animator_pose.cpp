/*
 * Hands the animator's current pose and normalized time to the procedural pose on each late
 * update; if either component is missing, nothing happens.
 */
#include "game/crowd/animator_pose.h"

#include "engine/core/game_object.h"

void AnimatorPose::Awake() {
    animator_ = gameObject()->GetComponent<engine::Animator>();
    pose_ = gameObject()->GetComponent<engine::ProceduralPose>();
}

void AnimatorPose::LateUpdate() {
    engine::Animator* animator = animator_.get();
    engine::ProceduralPose* pose = pose_.get();
    if (animator && pose) pose->SetPose(animator->currentPose(), animator->normalizedTime());
}
