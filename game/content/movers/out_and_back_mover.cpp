/*
 * Chains tweens and delayed calls into a repeating trip between two ends. Each step is started by
 * the completion of the one before, and the loop flag is passed along as an argument. The derived
 * mover's slots supply the ends, pauses, return curve and shake. A failed check or a destroyed
 * mover ends the chain, because no further step is scheduled.
 */
#include "game/content/movers/out_and_back_mover.h"

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"

namespace {

engine::TweenHandle TweenProperty(engine::Transform& transform, bool scale, const engine::Vector3& end, float seconds) {
    return scale ? engine::Tween::Scale(transform, end, seconds) : engine::Tween::Move(transform, end, seconds);
}

}  // namespace

void OutAndBackMover::Start() {
    if (isStart) StartChainAfter(delayStart, isLoop);
}

void OutAndBackMover::StartChain(bool loop) {
    // A shake in this phase finishes before Cycle records the ends, so they are not read in the
    // middle of it.
    if (shakePhase() == ShakePhase::BeforeOutward) {
        RunShake(loop, &OutAndBackMover::Cycle);
    } else {
        Cycle(loop);
    }
}

void OutAndBackMover::StartChainAfter(float delay, bool loop) {
    if (!SettingsCheck(*this, typeName_, warned_).Pause("delayStart", delay).Passed()) return;
    engine::Tween::DelayedCall(*this, delay, [self = engine::Ref<OutAndBackMover>(this), loop] {
        if (self) self->StartChain(loop);
    });
}

bool OutAndBackMover::SettingsPass() {
    SettingsCheck check(*this, typeName_, warned_);
    check.Duration("speed", speed).Duration("speedBack", speedBack);
    check.Pause("pause before the return", pauseBeforeReturn());
    if (shakePhase() != ShakePhase::None) {
        check.Duration("timeShake", shake().seconds).Finite("strengShake", shake().strength);
    }
    check.Finite("start", cycleStart()).Finite("end", cycleEnd());
    return check.Passed();
}

// RecordEnds has to run before SettingsPass, which checks the very ends it fills in.
void OutAndBackMover::Cycle(bool loop) {
    if (!RecordEnds()) {
        SettingsCheck(*this, typeName_, warned_).Present("pointTarget", false).Passed();
        return;
    }
    if (!SettingsPass()) return;
    Outward(loop);
}

// With the default speed 1 and speedBack 2, the way out takes 1 second and the way back 2, plus
// the pauses.
void OutAndBackMover::Outward(bool loop) {
    TweenProperty(*transform(), property() == Property::LocalScale, cycleEnd(), speed)
        .SetEase(ease)
        .OnComplete([self = engine::Ref<OutAndBackMover>(this), loop] {
            if (!self) return;
            if (self->shakePhase() == ShakePhase::AfterOutward) {
                self->RunShake(loop, &OutAndBackMover::AfterOutward);
            } else {
                self->AfterOutward(loop);
            }
        });
}

void OutAndBackMover::AfterOutward(bool loop) {
    engine::Tween::DelayedCall(*this, pauseBeforeReturn(), [self = engine::Ref<OutAndBackMover>(this), loop] {
        if (self) self->Return(loop);
    });
}

void OutAndBackMover::Return(bool loop) {
    TweenProperty(*transform(), property() == Property::LocalScale, cycleStart(), speedBack)
        .SetEase(returnEase())
        .OnComplete([self = engine::Ref<OutAndBackMover>(this), loop] {
            // Asked only after the way back, so a mover told to stop looping still completes its
            // cycle.
            if (!self || !self->KeepsLooping(loop)) return;
            // Read once, since the slot may draw a new random value at each call; the pause
            // checked is the pause used.
            const float pause = self->pauseBeforeNextCycle();
            if (!SettingsCheck(*self, self->typeName_, self->warned_).Pause("pause before the next cycle", pause)
                     .Passed()) {
                return;
            }
            engine::Tween::DelayedCall(*self, pause, [self, loop] {
                if (self) self->StartChain(loop);
            });
        });
}

// `next` is the step that follows the shake: Cycle before the way out, AfterOutward behind it. The
// settings are checked here as well because the first case runs ahead of SettingsPass.
void OutAndBackMover::RunShake(bool loop, void (OutAndBackMover::*next)(bool)) {
    const Shake settings = shake();
    if (!SettingsCheck(*this, typeName_, warned_)
             .Duration("timeShake", settings.seconds)
             .Finite("strengShake", settings.strength)
             .Passed()) {
        return;
    }
    // 10 vibrations, randomness 90, no snapping, fading out to rest.
    engine::Tween::ShakePosition(*transform(), settings.seconds, settings.strength, engine::ShakeSettings{})
        .SetEase(settings.ease)
        .OnComplete([self = engine::Ref<OutAndBackMover>(this), loop, next] {
        if (self) ((*self).*next)(loop);
    });
}

// Copies both positions, so a target that moves later does not shift ends already recorded.
// Without a target both fields keep their old values.
bool OutAndBackPositionMover::RecordTowards(const engine::Ref<engine::GameObject>& target) {
    if (!target) return false;
    moveStart = transform()->position();
    moveEnd = target->transform()->position();
    return true;
}
