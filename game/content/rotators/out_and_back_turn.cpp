/*
 * Chains an outward turn, a pause and a return turn through completion callbacks. Run checks
 * nothing itself, so callers go through Check first.
 */
#include "game/content/rotators/out_and_back_turn.h"

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"

bool OutAndBackTurn::Check(const engine::Component& owner, const char* typeName, bool& warned) const {
    // The first texts are descriptions, not member names, because each rotator feeds these values
    // from fields of its own.
    return SettingsCheck(owner, typeName, warned)
        .Duration("outward turn", outSeconds)
        .Duration("return turn", backSeconds)
        .Pause("pause", pause)
        .Finite("start angles", start)
        .Finite("target angles", target)
        .Passed();
}

void OutAndBackTurn::Run(engine::Component& owner, engine::Transform& object, std::function<void()> done) const {
    engine::Ref<engine::Component> self(&owner);
    engine::Ref<engine::Transform> turned(&object);
    // Callers may run this on a temporary, so the callbacks keep a copy instead of this. With the
    // defaults at time scale 1, the return starts after 2.05 s and done comes at 4.05 s.
    const OutAndBackTurn turn = *this;
    engine::Tween::Rotate(object, target, outSeconds)
        .SetEase(ease)
        .OnComplete([self, turned, turn, done = std::move(done)] {
            if (!self) return;
            engine::Tween::DelayedCall(*self, turn.pause, [turned, turn, done] {
                // If the turned object is gone, done is not called, which also ends a loop that
                // relies on it.
                if (!turned) return;
                engine::Tween::Rotate(*turned, turn.start, turn.backSeconds).SetEase(turn.ease).OnComplete(done);
            });
        });
}
