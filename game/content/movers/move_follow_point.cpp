/*
 * Drives an object through a list of waypoints, with isMoving as the gate. Update starts a leg
 * only while the flag is false and sets it; the tween's completion clears it and advances
 * indexPoint. Move opens the same gate from outside, at once or after delayStart.
 */
#include "game/content/movers/move_follow_point.h"

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"

void MoveFollowPoint::Start() {
    indexPoint = 0;
    isMoving = !isStart;
}

void MoveFollowPoint::Update() {
    if (isMoving || indexPoint < 0 || indexPoint >= static_cast<int>(points.size())) return;
    // Set before the check, so a leg that fails it leaves the mover held instead of being tried
    // again next frame.
    isMoving = true;
    const auto& point = points[indexPoint];
    if (!SettingsCheck(*this, "MoveFollowPoint", warned_)
             .Duration("speed", speed)
             .Present("points", static_cast<bool>(point))
             .Passed()) {
        return;
    }
    const engine::Vector3 to = point->transform()->position();
    // At speed 0.5, a point 4 units away gives a leg of 2 seconds.
    duration = speed * glm::distance(transform()->position(), to);
    engine::Tween::Move(*transform(), to, duration)
        .SetEase(ease)
        .OnComplete([self = engine::Ref<MoveFollowPoint>(this)] {
            if (!self) return;
            self->isMoving = false;
            ++self->indexPoint;
            if (self->loop && self->indexPoint >= static_cast<int>(self->points.size())) self->indexPoint = 0;
        });
}

void MoveFollowPoint::Move() {
    if (!SettingsCheck(*this, "MoveFollowPoint", warned_).Pause("delayStart", delayStart).Passed()) return;
    if (delayStart == 0.0f) {
        isMoving = false;
        return;
    }
    engine::Tween::DelayedCall(*this, delayStart, [self = engine::Ref<MoveFollowPoint>(this)] {
        if (self) self->isMoving = false;
    });
}
