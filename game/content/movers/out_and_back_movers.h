#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/content/movers/out_and_back_mover.h"

// Goes `distanceMove` from wherever it stands and comes back, over and over.
// Its own start fills moveStart and moveEnd once, before the start delay;
// every cycle then reads them again from where the object stands.
class MoveObject : public OutAndBackPositionMover {
public:
    engine::Vector3 distanceMove{0.0f};
    float timeDelay = 0.05f;

    MoveObject() : OutAndBackPositionMover("MoveObject") {}
    void Start() override;
    void Move(bool loop) { StartChain(loop); }

protected:
    bool RecordEnds() override;
    float pauseBeforeReturn() const override { return timeDelay; }
};

// Goes to where `pointTarget` stands and comes back, over and over.
class MoveToPoint : public OutAndBackPositionMover {
public:
    engine::Ref<engine::GameObject> pointTarget;
    float timeDelay = 0.05f;

    MoveToPoint() : OutAndBackPositionMover("MoveToPoint") {}
    void Move(bool loop) { StartChain(loop); }

protected:
    bool RecordEnds() override { return RecordTowards(pointTarget); }
    float pauseBeforeReturn() const override { return timeDelay; }
};

// MoveToPoint with its own return curve, pause before the return and pause
// before the next cycle.
class MoveToPoint2 : public OutAndBackPositionMover {
public:
    engine::Ref<engine::GameObject> pointTarget;
    float timeDelayBack = 0.05f;
    engine::Ease easeBack = engine::Ease::Unset;
    float delayLoop = 0.0f;

    MoveToPoint2() : OutAndBackPositionMover("MoveToPoint2") {}
    void Move(bool loop) { StartChain(loop); }

protected:
    bool RecordEnds() override { return RecordTowards(pointTarget); }
    engine::Ease returnEase() const override { return easeBack; }
    float pauseBeforeReturn() const override { return timeDelayBack; }
    float pauseBeforeNextCycle() override { return delayLoop; }
};

// MoveToPoint2 that jolts about the far end before it pauses and comes back;
// it reads its isLoop field at the end of every cycle.
class MoveShake : public OutAndBackPositionMover {
public:
    engine::Ref<engine::GameObject> pointTarget;
    float timeDelayBack = 0.05f;
    engine::Ease easeBack = engine::Ease::Unset;
    engine::Ease easeShake = engine::Ease::Unset;
    float delayLoop = 0.0f;
    float timeShake = 0.5f;
    engine::Vector3 strengShake{0.0f, 1.0f, 0.0f};

    MoveShake() : OutAndBackPositionMover("MoveShake") {}
    void Move() { StartChain(isLoop); }

protected:
    bool RecordEnds() override { return RecordTowards(pointTarget); }
    engine::Ease returnEase() const override { return easeBack; }
    float pauseBeforeReturn() const override { return timeDelayBack; }
    float pauseBeforeNextCycle() override { return delayLoop; }
    bool KeepsLooping(bool) const override { return isLoop; }
    ShakePhase shakePhase() const override { return ShakePhase::AfterOutward; }
    Shake shake() const override { return {timeShake, strengShake, easeShake}; }
};

// Jolts in place, then goes to `pointTarget` and back; the first jolt comes a
// random whole number of seconds (0 to 9) after the start, later ones 2.3 to
// 5 s after each return. It reads its isLoop field at the end of every cycle.
class SnakeMove : public OutAndBackPositionMover {
public:
    engine::Ref<engine::GameObject> pointTarget;
    float timeDelayBack = 0.05f;
    engine::Ease easeBack = engine::Ease::Unset;
    float timeShake = 0.5f;
    engine::Vector3 strengShake{0.0f, 1.0f, 0.0f};

    SnakeMove() : OutAndBackPositionMover("SnakeMove") {}
    void Start() override;
    void ShakeMove() { StartChain(isLoop); }

protected:
    bool RecordEnds() override { return RecordTowards(pointTarget); }
    engine::Ease returnEase() const override { return easeBack; }
    float pauseBeforeReturn() const override { return timeDelayBack; }
    float pauseBeforeNextCycle() override;
    bool KeepsLooping(bool) const override { return isLoop; }
    ShakePhase shakePhase() const override { return ShakePhase::BeforeOutward; }
    Shake shake() const override { return {timeShake, strengShake, engine::Ease::Unset}; }
};

// Grows by `distanceScale` and shrinks back, over and over. Both ends are
// fixed when the component is created, not read again per cycle.
class ScaleObject : public OutAndBackMover {
public:
    engine::Vector3 scaleStart{1.0f};
    engine::Vector3 scaleEnd{1.0f};
    engine::Vector3 distanceScale{0.0f};
    float timeDelay = 0.05f;

    ScaleObject() : OutAndBackMover("ScaleObject") {}
    void Awake() override;
    void Move(bool loop) { StartChain(loop); }

protected:
    Property property() const override { return Property::LocalScale; }
    bool RecordEnds() override { return true; }
    engine::Vector3 cycleStart() const override { return scaleStart; }
    engine::Vector3 cycleEnd() const override { return scaleEnd; }
    float pauseBeforeReturn() const override { return timeDelay; }
};
