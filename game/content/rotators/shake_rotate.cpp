/*
 * Alternates a shake of the component's own transform with an out and back turn of objectRotation.
 * ShakeRotation and Rotate call each other through callbacks, and a random wait separates the
 * rounds. With the default times a round takes 0.3 + 2 + 0.05 + 2 = 4.35 s at time scale 1, plus a
 * wait of 2.3 to 4.5 s.
 */
#include "game/content/rotators/shake_rotate.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"
#include "game/content/rotators/out_and_back_turn.h"

void ShakeRotate::Start() {
    if (!objectRotation) objectRotation = gameObject();
    startRot = objectRotation->transform()->eulerAngles();
    target = startRot + anglesRotation;
    if (!isPlayStart) return;
    engine::Tween::DelayedCall(*this, timeDelayStart, [self = engine::Ref<ShakeRotate>(this)] {
        if (self) self->ShakeRotation(self->isLoop, nullptr);
    });
}

// actionComplete runs only after a single shake; it is not called when looping or when the
// settings fail.
void ShakeRotate::ShakeRotation(bool loop, std::function<void()> actionComplete) {
    isLoop = loop;
    if (!SettingsCheck(*this, "ShakeRotate", warned_)
             .Duration("timeShake", timeShake)
             .Finite("strengtShake", strengtShake)
             .Passed()) {
        return;
    }
    engine::ShakeSettings settings;
    settings.fadeOut = false;
    // The callback holds loop by value, so changing isLoop later does not stop a loop already
    // running.
    engine::Tween::ShakeRotation(*transform(), timeShake, strengtShake, settings)
        .OnComplete([self = engine::Ref<ShakeRotate>(this), loop, actionComplete = std::move(actionComplete)] {
            if (!self) return;
            if (!loop) {
                if (actionComplete) actionComplete();
                return;
            }
            // If Rotate refuses its settings, this callback never runs and the loop ends.
            self->Rotate([self, loop] {
                if (!self) return;
                engine::Tween::DelayedCall(*self, engine::Random::Range(2.3f, 4.5f), [self, loop] {
                    if (self) self->ShakeRotation(loop, nullptr);
                });
            });
        });
}

// Starts one out and back turn and hands complete on to it; a failed check returns without calling
// it.
void ShakeRotate::Rotate(std::function<void()> complete) {
    const OutAndBackTurn turn{startRot, target, timeRote, timeRoteBack, timeDelayRoteBack, eas};
    if (!SettingsCheck(*this, "ShakeRotate", warned_)
             .Present("objectRotation", static_cast<bool>(objectRotation))
             .Passed() ||
        !turn.Check(*this, "ShakeRotate", warned_)) {
        return;
    }
    turn.Run(*this, *objectRotation->transform(), std::move(complete));
}
