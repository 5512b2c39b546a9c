#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

// The out-and-back cycle that six movers share: record where the cycle
// starts and ends, tween outward over `speed` seconds with `ease`, pause,
// tween back over `speedBack`, pause, and go again while the loop flag holds.
// The members differ only in the slots below (which property moves, where
// the ends lie, the return curve and the pauses, where a position shake comes
// in, and whether the loop flag is the chain's argument or the live field).
// Pauses are delayed calls in unscaled time; the tweens run in game time.
class OutAndBackMover : public engine::Component {
public:
    // The editor fields every member has, under the names its data uses.
    float speed = 1.0f;
    float speedBack = 2.0f;
    engine::Ease ease = engine::Ease::Unset;
    bool isLoop = true;
    bool isStart = false;
    float delayStart = 0.0f;

    // The self-start: with isStart, a first cycle delayStart seconds from now.
    void Start() override;

protected:
    enum class Property { Position, LocalScale };
    enum class ShakePhase { None, AfterOutward, BeforeOutward };
    struct Shake {
        float seconds = 0.5f;
        engine::Vector3 strength{0.0f, 1.0f, 0.0f};
        // Unset: the tween layer's default curve, as for a shake with no curve set.
        engine::Ease ease = engine::Ease::Unset;
    };

    // `typeName` names the member in its warnings.
    explicit OutAndBackMover(const char* typeName) : typeName_(typeName) {}

    // Starts a chain with the given loop flag: a first cycle now, more while it loops.
    void StartChain(bool loop);
    // The first cycle of a chain `delay` unscaled seconds from now.
    void StartChainAfter(float delay, bool loop);

    // ---- slots
    virtual Property property() const { return Property::Position; }
    // Fills the member's start and end fields for a new cycle; false when its
    // end cannot be found (a target gone from the scene).
    virtual bool RecordEnds() = 0;
    virtual engine::Vector3 cycleStart() const = 0;
    virtual engine::Vector3 cycleEnd() const = 0;
    virtual engine::Ease returnEase() const { return ease; }
    virtual float pauseBeforeReturn() const = 0;
    // Drawn anew for each cycle where the member's pause is random.
    virtual float pauseBeforeNextCycle() { return pauseBeforeReturn(); }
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

    const char* typeName_;
    bool warned_ = false;
};

// The five members that move the object's position: each cycle runs from
// moveStart to moveEnd and back.
class OutAndBackPositionMover : public OutAndBackMover {
public:
    engine::Vector3 moveStart{0.0f};
    engine::Vector3 moveEnd{0.0f};

protected:
    using OutAndBackMover::OutAndBackMover;

    engine::Vector3 cycleStart() const override { return moveStart; }
    engine::Vector3 cycleEnd() const override { return moveEnd; }
    // Start where the object stands, end where `target` stands now; false without a target.
    bool RecordTowards(const engine::Ref<engine::GameObject>& target);
};
