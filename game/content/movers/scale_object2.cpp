/*
 * Plays the scale steps as a chain of callbacks: ScaleObject starts one tween, whose completion
 * raises index, waits out a pause and calls ScaleObject again. index carries the progress between
 * calls and names the step to play next. The settings are checked anew before each step, and a
 * failed check ends the chain.
 */
#include "game/content/movers/scale_object2.h"

#include <string>

#include "common/object_pool_extensions.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/move_path.h"
#include "game/content/movers/settings_check.h"

void ScaleObject2::Start() {
    if (isStart) ScaleObject();
}

bool ScaleObject2::SettingsPass() {
    const std::size_t steps = listScale.size();
    SettingsCheck check(*this, "ScaleObject2", warned_);
    // Three steps need 3 durations, 3 eases and 2 pauses, as no pause precedes the first step. The
    // test for zero keeps the unsigned steps - 1 from wrapping on an empty list.
    check.AtLeast("listScale", steps, 1)
        .AtLeast("listTimeScale", listTimeScale.size(), steps)
        .AtLeast("easeScale", easeScale.size(), steps)
        .AtLeast("listTimeDelay", listTimeDelay.size(), steps == 0 ? 0 : steps - 1)
        .Pause("timeDelayLoop", timeDelayLoop);
    if (index < 0 || index >= static_cast<int>(steps)) check.Present("index", false);
    // Leaves before the loop below, which indexes the lists and relies on the sizes just checked.
    if (!check.Passed()) return false;
    for (std::size_t i = 0; i < steps; ++i) {
        check.Finite("listScale", listScale[i]).Duration("listTimeScale", listTimeScale[i]);
        if (i + 1 < steps) check.Pause("listTimeDelay", listTimeDelay[i]);
    }
    return check.Passed();
}

void ScaleObject2::ScaleObject() {
    if (!SettingsPass()) return;
    engine::Tween::Scale(*transform(), listScale[index], listTimeScale[index])
        .SetEase(easeScale[index])
        .OnComplete([self = engine::Ref<ScaleObject2>(this)] {
            if (!self) return;
            ++self->index;
            // index was raised just above, so 2 means the second step has ended; a list of one
            // step never gets here.
            if (self->index == 2) self->ActionEnd();
            if (!self) return;
            const int steps = static_cast<int>(self->listScale.size());
            if (self->index < steps) {
                // index already names the next step, so the pause before step 1 is entry 0.
                engine::Tween::DelayedCall(*self, self->listTimeDelay[self->index - 1], [self] {
                    if (self) self->ScaleObject();
                });
            } else if (self->isLoop) {
                // Without isLoop, index stays at the list's size and SettingsPass refuses a
                // further ScaleObject call.
                self->index = 0;
                engine::Tween::DelayedCall(*self, self->timeDelayLoop, [self] {
                    if (self) self->ScaleObject();
                });
            }
        });
}

void ScaleObject2::ActionEnd() {
    if (!ballParent || !objMove) return;
    engine::GameObject* ball =
        GameCommon::ObjectPoolExtensions::Spawn(objMove.get(), ballParent->transform(), engine::Vector3(0.0f));
    if (!ball) return;
    const auto& children = ball->transform()->children();
    MovePath* path = children.empty() ? nullptr : children.front()->gameObject()->GetComponent<MovePath>();
    if (!path) {
        SettingsCheck(*this, "ScaleObject2", warned_).Present("objMove's first child with a MovePath", false).Passed();
        // No path will run on this ball, so it goes straight back to the pool.
        GameCommon::ObjectPoolExtensions::Recycle(ball);
        return;
    }
    path->MoveFollowPath(false);
}
