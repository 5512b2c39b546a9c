/*
 * Runs an object along a tweened path through waypoint positions. MoveFollowPath checks the
 * settings, swaps materials if asked, rebuilds vtMove and starts the tween. During the run the
 * waypoint callback can trigger a scale pulse, and at the end RunEnded either schedules the next
 * run or recycles the parent.
 */
#include "game/content/movers/move_path.h"

#include "common/object_pool_extensions.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"

void MovePath::Start() {
    isSetPos = false;
    if (isStart) MoveFollowPath(true);
}

bool MovePath::SettingsPass() {
    SettingsCheck check(*this, "MovePath", warned_);
    check.Duration("timeMove", timeMove).Pause("timeDelayLoop", timeDelayLoop).AtLeast("points", points.size(), 2);
    // One empty point fails the whole check, so in a run that passes, SetPointMove drops none and
    // vtMove keeps the indices of points.
    for (const auto& point : points) check.Present("points", static_cast<bool>(point));
    if (isRandomMaterial) check.Present("mesh", static_cast<bool>(mesh)).AtLeast("materials", materials.size(), 1);
    if (isAnimationStept) {
        check.Present("tranAnim", static_cast<bool>(tranAnim))
            .AtLeast("pointAnim", pointAnim.size(), points.size())
            .Duration("timeAnim", timeAnim)
            .Finite("strengAnim", strengAnim);
    }
    return check.Passed();
}

void MovePath::MoveFollowPath(bool isLoop) {
    if (!SettingsPass()) return;
    if (isRandomMaterial) RandomMaterial();
    SetPointMove();
    engine::Tween::Path(*transform(), vtMove, timeMove,
                        [self = engine::Ref<MovePath>(this)](int point) {
                            if (self && self->isAnimationStept && self->pointAnim[point]) self->AnimStept();
                        })
        .SetEase(easeMove)
        .OnComplete([self = engine::Ref<MovePath>(this), isLoop] {
            if (self) self->RunEnded(isLoop);
        });
}

void MovePath::RunEnded(bool isLoop) {
    if (isLoop) {
        // Goes back through MoveFollowPath, so the settings, the material choice and the point
        // positions are taken afresh.
        engine::Tween::DelayedCall(*this, timeDelayLoop, [self = engine::Ref<MovePath>(this), isLoop] {
            if (self) self->MoveFollowPath(isLoop);
        });
        return;
    }
    engine::Log::Info("destroy");
    if (engine::Transform* parent = transform()->parent()) {
        GameCommon::ObjectPoolExtensions::Recycle(parent->gameObject());
    }
}

void MovePath::RandomMaterial() {
    if (!mesh || materials.empty()) return;
    mesh->materials = materials[engine::Random::Range(0, static_cast<int>(materials.size()))].materials;
}

void MovePath::SetPointMove() {
    vtMove.clear();
    for (const auto& point : points) {
        if (point) vtMove.push_back(point->transform()->position());
    }
    isSetPos = false;
}

void MovePath::AnimStept() {
    if (!tranAnim) return;
    engine::Transform& pulse = *tranAnim->transform();
    // The way back goes to scale 1 on each axis, not to the scale the object had before, and takes
    // the timeAnim copied when the pulse started.
    engine::Tween::Scale(pulse, strengAnim, timeAnim)
        .OnComplete([ref = engine::Ref<engine::Transform>(&pulse), seconds = timeAnim] {
            if (ref) engine::Tween::Scale(*ref, engine::Vector3(1.0f), seconds);
        });
}
