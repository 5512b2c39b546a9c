/*
 * Repeats an out and back turn by having each finished turn schedule the next Rotate. The two end
 * orientations are fixed once in Awake, so repeated turns do not drift.
 */
#include "game/content/rotators/roation_onject.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"
#include "game/content/rotators/out_and_back_turn.h"

void RoationOnject::Awake() {
    if (!objectRotation) objectRotation = gameObject();
    startRot = objectRotation->transform()->eulerAngles();
    // A start of 10 degrees with 90 in anglesRotation gives a target of 100.
    target = startRot + anglesRotation;
}

void RoationOnject::Start() {
    if (isPlayStart) Rotate();
}

void RoationOnject::Rotate() {
    // speed is a duration in seconds, used for both turns, and timeDelay is the rest at either
    // end. The defaults make a cycle of 2 + 0.05 + 2 + 0.05 = 4.1 s at time scale 1.
    const OutAndBackTurn turn{startRot, target, speed, speed, timeDelay, eas};
    // Runs before each cycle, so losing objectRotation ends the loop here and not at the
    // dereference below.
    if (!SettingsCheck(*this, "RoationOnject", warned_)
             .Present("objectRotation", static_cast<bool>(objectRotation))
             .Passed() ||
        !turn.Check(*this, "RoationOnject", warned_)) {
        return;
    }
    turn.Run(*this, *objectRotation->transform(), [self = engine::Ref<RoationOnject>(this)] {
        if (!self) return;
        engine::Tween::DelayedCall(*self, self->timeDelay, [self] {
            if (self) self->Rotate();
        });
    });
}
