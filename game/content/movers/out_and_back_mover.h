#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

// The out-and-back cycle that six movers share: record where the cycle
// starts and ends, tween outward, pause, tween back, pause, and go again
// while the loop flag holds. The members differ only in the slots below
// (which property moves, where the outward end lies, the durations, curves and
// pauses, where a position shake comes in, and whether the loop flag is the
// chain's argument or the live field). Pauses are delayed calls in unscaled
// time; the tweens run in game time.
class OutAndBackMover : public engine::Component {
protected:
    enum class Property { Position, LocalScale };
    enum class ShakePhase { None, AfterOutward, BeforeOutward };
    struct Shake {
        float seconds = 0.5f;
        engine::Vector3 strength{0.0f, 1.0f, 0.0f};
        // Unset: the tween layer's default curve, as for a shake with no curve set.
        engine::Ease ease = engine::Ease::Unset;
    };

    // Starts a chain with the given loop flag: a first cycle now, more while it loops.
    void StartChain(bool loop);
    // The self-start: the first cycle of a chain `delay` unscaled seconds from now.
    void StartChainAfter(float delay, bool loop);

    // ---- slots
    virtual const char* typeName() const = 0;
    virtual Property property() const { return Property::Position; }
    // Fills the member's start and end fields for a new cycle; false when its
    // end cannot be found (a target gone from the scene).
    virtual bool RecordEnds() = 0;
    virtual engine::Vector3 cycleStart() const = 0;
    virtual engine::Vector3 cycleEnd() const = 0;
    virtual float outwardSeconds() const = 0;
    virtual float returnSeconds() const = 0;
    virtual engine::Ease outwardEase() const = 0;
    virtual engine::Ease returnEase() const = 0;
    virtual float pauseBeforeReturn() const = 0;
    // Drawn anew for each cycle where the member's pause is random.
    virtual float pauseBeforeNextCycle() = 0;
    // Whether a chain goes on after a cycle; by default the chain's own flag.
    virtual bool KeepsLooping(bool chainFlag) const { return chainFlag; }
    virtual ShakePhase shakePhase() const { return ShakePhase::None; }
    virtual Shake shake() const { return {}; }

private:
    void Cycle(bool loop);
    void Outward(bool loop);
    void AfterOutward(bool loop);
    void Return(bool loop);
    void RunShake(bool loop, void (OutAndBackMover::*next)(bool));
    bool SettingsPass();

    bool warned_ = false;
};
