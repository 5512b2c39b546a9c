/*
 * Drives two kinds of list-based turner with tweens. RotateCircleY chains itself: RotateY tweens
 * one step, and its completion waits, moves index on and calls RotateY again. RotationMultiAngle
 * is polled instead: FixedUpdate starts a step when isRotation is false, and the step's callbacks
 * clear the flag once the turn and its pause are over. Callbacks hold engine::Ref handles and test
 * them, because the component can be gone by the time they run.
 */
#include "game/content/rotators/turn_lists.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"

void RotateCircleY::Start() {
    index = 1;
    if (isStart) RotateY();
}

// List sizes are checked before the loop, since the loop indexes by them. The last step pauses for
// delayLoop instead of a timeDelays entry, so three angles need three timeRotates and eases but
// just two timeDelays, of which entry 1 is read.
bool RotateCircleY::SettingsPass() {
    const std::size_t count = angleY.size();
    SettingsCheck check(*this, "RotateCircleY", warned_);
    check.AtLeast("angleY", count, 2)
        .AtLeast("timeRotates", timeRotates.size(), count)
        .AtLeast("eases", eases.size(), count)
        .AtLeast("timeDelays", timeDelays.size(), count < 2 ? 0 : count - 1)
        .Pause("delayLoop", delayLoop);
    if (!check.Passed()) return false;
    for (std::size_t i = 1; i < count; ++i) {
        check.Finite("angleY", angleY[i - 1]).Finite("angleY", angleY[i]).Duration("timeRotates", timeRotates[i]);
        if (i + 1 < count) check.Pause("timeDelays", timeDelays[i]);
    }
    return check.Passed();
}

void RotateCircleY::RotateY() {
    if (!SettingsPass() || index < 1 || index >= static_cast<int>(angleY.size())) return;
    // Read afresh at each step, so turns add up: with angleY [0, 90] and Y at 90, the tween runs
    // from 90 to 180.
    const float y = transform()->eulerAngles().y;
    engine::Ref<engine::Transform> turned(transform());
    engine::Tween::Float(*this, angleY[index - 1] + y, angleY[index] + y, timeRotates[index],
                         [turned](float value) {
                             if (turned) turned->SetEulerAngles(engine::Vector3(0.0f, value, 0.0f));
                         })
        .SetEase(eases[index])
        .OnComplete([self = engine::Ref<RotateCircleY>(this)] {
            if (!self) return;
            // Settled before the pause so that the wait and the next index follow from the same
            // decision.
            const bool lastStep = self->index >= static_cast<int>(self->angleY.size()) - 1;
            const float pause = lastStep ? self->delayLoop : self->timeDelays[self->index];
            engine::Tween::DelayedCall(*self, pause, [self, lastStep] {
                if (!self) return;
                self->index = lastStep ? 1 : self->index + 1;
                self->RotateY();
            });
        });
}

void RotationMultiAngle::Start() {
    indexPoint = 0;
    isRotation = !isStart;
}

void RotationMultiAngle::FixedUpdate() {
    if (isRotation || indexPoint < 0 || indexPoint >= static_cast<int>(angles.size())) return;
    // Set before the checks: a step that fails them stays held instead of being tried again on
    // each physics tick, until Move clears the flag.
    isRotation = true;
    const auto step = static_cast<std::size_t>(indexPoint);
    SettingsCheck check(*this, "RotationMultiAngle", warned_);
    check.Present("angles", static_cast<bool>(angles[step]))
        .AtLeast("eases", eases.size(), 1)
        .AtLeast("durations", durations.size(), step + 1)
        .AtLeast("timeDelay", timeDelay.size(), step + 1)
        .Pause("delayLoop", delayLoop);
    if (!check.Passed()) return;
    check.Duration("durations", durations[step]).Pause("timeDelay", timeDelay[step]);
    if (!check.Passed()) return;
    const engine::Ease ease = step < eases.size() ? eases[step] : eases[0];
    engine::Tween::Rotate(*transform(), angles[step]->transform()->eulerAngles(), durations[step])
        .SetEase(ease)
        .OnComplete([self = engine::Ref<RotationMultiAngle>(this), step] {
            if (!self) return;
            engine::Tween::DelayedCall(*self, self->timeDelay[step], [self] {
                if (!self) return;
                self->isRotation = false;
                ++self->indexPoint;
                // Past the end, the range test in FixedUpdate keeps the component idle until
                // indexPoint returns to 0. Without loop it stays idle there.
                if (self->loop && self->indexPoint >= static_cast<int>(self->angles.size())) {
                    engine::Tween::DelayedCall(*self, self->delayLoop, [self] {
                        if (self) self->indexPoint = 0;
                    });
                }
            });
        });
}
