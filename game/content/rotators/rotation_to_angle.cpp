/*
 * Swings an object between two orientations, in a plain form and in one that also launches a
 * wheel. Awake schedules the first Rotate, and each finished swing schedules the next. The plain
 * form keeps the orientations read in Awake, while Obstacle33 reads them before each swing and
 * waits delayLoop, not timeDelay, between swings.
 */
#include "game/content/rotators/rotation_to_angle.h"

#include "common/object_pool_extensions.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/move_path.h"
#include "game/content/movers/settings_check.h"
#include "game/content/rotators/out_and_back_turn.h"

void RotationToAngle::Awake() {
    if (!objectRotation) objectRotation = gameObject();
    ReadOrientations();
    if (isPlayStart) {
        engine::Tween::DelayedCall(*this, timeDelay, [self = engine::Ref<RotationToAngle>(this)] {
            // Rotate is virtual, so this one call also starts the Obstacle33 version.
            if (self) self->Rotate();
        });
    }
}

bool RotationToAngle::ReadOrientations() {
    // On a missing object startRot and target keep their former values; callers here ignore the
    // result, since CheckTurn reports what is missing.
    if (!objectRotation || !targetRotation) return false;
    startRot = objectRotation->transform()->eulerAngles();
    target = targetRotation->transform()->eulerAngles();
    return true;
}

// Obstacle33 uses this too, so its warnings about the turn carry the name RotationToAngle. The
// shared warned_ allows one warning for the component, whichever check fails first.
bool RotationToAngle::CheckTurn() {
    return SettingsCheck(*this, "RotationToAngle", warned_)
               .Present("objectRotation", static_cast<bool>(objectRotation))
               .Present("targetRotation", static_cast<bool>(targetRotation))
               .Passed() &&
           OutAndBackTurn{startRot, target, speed, speed, timeDelay, eas}.Check(*this, "RotationToAngle", warned_);
}

void RotationToAngle::Rotate() {
    if (!CheckTurn()) return;
    OutAndBackTurn{startRot, target, speed, speed, timeDelay, eas}.Run(
        *this, *objectRotation->transform(), [self = engine::Ref<RotationToAngle>(this)] {
            if (!self) return;
            engine::Tween::DelayedCall(*self, self->timeDelay, [self] {
                if (self) self->Rotate();
            });
        });
}

void Obstacle33::Rotate() {
    ReadOrientations();
    if (!CheckTurn() || !SettingsCheck(*this, "Obstacle33", warned_).Pause("delayLoop", delayLoop).Passed()) return;
    // Half of speed, which is a duration: with 2 s the wheel comes 1 s into the outward turn at
    // time scale 1. The call is separate from the turn, so a wheel that cannot be launched does
    // not stop the swing.
    engine::Tween::DelayedCall(*this, speed * 0.5f, [self = engine::Ref<Obstacle33>(this)] {
        if (self) self->CreatWheel();
    });
    OutAndBackTurn{startRot, target, speed, speed, timeDelay, eas}.Run(
        *this, *objectRotation->transform(), [self = engine::Ref<Obstacle33>(this)] {
            // Without isLoop the chain ends here after one swing.
            if (!self || !self->isLoop) return;
            engine::Tween::DelayedCall(*self, self->delayLoop, [self] {
                if (self) self->Rotate();
            });
        });
}

void Obstacle33::CreatWheel() {
    if (!SettingsCheck(*this, "Obstacle33", warned_)
             .Present("wheel", static_cast<bool>(wheel))
             .Present("parentWheel", static_cast<bool>(parentWheel))
             .Passed()) {
        return;
    }
    engine::GameObject* spawned =
        GameCommon::ObjectPoolExtensions::Spawn(wheel.get(), parentWheel->transform(), engine::Vector3(0.0f));
    if (!spawned) return;
    // Sets the local scale to 1 whatever scale the spawned copy came with.
    spawned->transform()->SetLocalScale(engine::Vector3(1.0f));
    const auto& children = spawned->transform()->children();
    // The path sits on the first child, not on the spawned root; a wheel without one would never
    // move, so it is returned to the pool.
    MovePath* path = children.empty() ? nullptr : children.front()->gameObject()->GetComponent<MovePath>();
    if (path) {
        path->MoveFollowPath(false);
    } else {
        GameCommon::ObjectPoolExtensions::Recycle(spawned);
    }
}
