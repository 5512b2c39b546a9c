#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/content/movers/out_and_back_mover.h"

// Goes `distanceMove` from wherever it stands and comes back, over and over.
// Its own start fills moveStart and moveEnd once, before the start delay;
// every cycle then reads them again from where the object stands.
class MoveObject : public OutAndBackMover {
public:
    engine::Vector3 moveStart{0.0f};
    engine::Vector3 moveEnd{0.0f};
    engine::Vector3 distanceMove{0.0f};
    float speed = 1.0f;
    float speedBack = 2.0f;
    float timeDelay = 0.05f;
    engine::Ease ease = engine::Ease::Unset;
    bool isLoop = true;
    bool isStart = false;
    float delayStart = 0.0f;

    void Start() override;
    void Move(bool loop) { StartChain(loop); }

protected:
    const char* typeName() const override { return "MoveObject"; }
    bool RecordEnds() override;
    engine::Vector3 cycleStart() const override { return moveStart; }
    engine::Vector3 cycleEnd() const override { return moveEnd; }
    float outwardSeconds() const override { return speed; }
    float returnSeconds() const override { return speedBack; }
    engine::Ease outwardEase() const override { return ease; }
    engine::Ease returnEase() const override { return ease; }
    float pauseBeforeReturn() const override { return timeDelay; }
    float pauseBeforeNextCycle() override { return timeDelay; }
};

// Goes to where `pointTarget` stands and comes back, over and over.
class MoveToPoint : public OutAndBackMover {
public:
    engine::Vector3 moveStart{0.0f};
    engine::Vector3 moveEnd{0.0f};
    engine::Ref<engine::GameObject> pointTarget;
    float speed = 1.0f;
    float speedBack = 2.0f;
    float timeDelay = 0.05f;
    engine::Ease ease = engine::Ease::Unset;
    bool isLoop = true;
    bool isStart = false;
    float delayStart = 0.0f;

    void Start() override;
    void Move(bool loop) { StartChain(loop); }

protected:
    const char* typeName() const override { return "MoveToPoint"; }
    bool RecordEnds() override;
    engine::Vector3 cycleStart() const override { return moveStart; }
    engine::Vector3 cycleEnd() const override { return moveEnd; }
    float outwardSeconds() const override { return speed; }
    float returnSeconds() const override { return speedBack; }
    engine::Ease outwardEase() const override { return ease; }
    engine::Ease returnEase() const override { return ease; }
    float pauseBeforeReturn() const override { return timeDelay; }
    float pauseBeforeNextCycle() override { return timeDelay; }
};

// MoveToPoint with its own return curve, pause before the return and pause
// before the next cycle.
class MoveToPoint2 : public OutAndBackMover {
public:
    engine::Vector3 moveStart{0.0f};
    engine::Vector3 moveEnd{0.0f};
    engine::Ref<engine::GameObject> pointTarget;
    float speed = 1.0f;
    float speedBack = 2.0f;
    float timeDelayBack = 0.05f;
    engine::Ease ease = engine::Ease::Unset;
    engine::Ease easeBack = engine::Ease::Unset;
    bool isLoop = true;
    bool isStart = false;
    float delayStart = 0.0f;
    float delayLoop = 0.0f;

    void Start() override;
    void Move(bool loop) { StartChain(loop); }

protected:
    const char* typeName() const override { return "MoveToPoint2"; }
    bool RecordEnds() override;
    engine::Vector3 cycleStart() const override { return moveStart; }
    engine::Vector3 cycleEnd() const override { return moveEnd; }
    float outwardSeconds() const override { return speed; }
    float returnSeconds() const override { return speedBack; }
    engine::Ease outwardEase() const override { return ease; }
    engine::Ease returnEase() const override { return easeBack; }
    float pauseBeforeReturn() const override { return timeDelayBack; }
    float pauseBeforeNextCycle() override { return delayLoop; }
};

// MoveToPoint2 that jolts about the far end before it pauses and comes back;
// it reads its isLoop field at the end of every cycle.
class MoveShake : public OutAndBackMover {
public:
    engine::Vector3 moveStart{0.0f};
    engine::Vector3 moveEnd{0.0f};
    engine::Ref<engine::GameObject> pointTarget;
    float speed = 1.0f;
    float speedBack = 2.0f;
    float timeDelayBack = 0.05f;
    engine::Ease ease = engine::Ease::Unset;
    engine::Ease easeBack = engine::Ease::Unset;
    engine::Ease easeShake = engine::Ease::Unset;
    bool isLoop = true;
    bool isStart = false;
    float delayStart = 0.0f;
    float delayLoop = 0.0f;
    float timeShake = 0.5f;
    engine::Vector3 strengShake{0.0f, 1.0f, 0.0f};

    void Start() override;
    void Move() { StartChain(isLoop); }

protected:
    const char* typeName() const override { return "MoveShake"; }
    bool RecordEnds() override;
    engine::Vector3 cycleStart() const override { return moveStart; }
    engine::Vector3 cycleEnd() const override { return moveEnd; }
    float outwardSeconds() const override { return speed; }
    float returnSeconds() const override { return speedBack; }
    engine::Ease outwardEase() const override { return ease; }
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
class SnakeMove : public OutAndBackMover {
public:
    engine::Vector3 moveStart{0.0f};
    engine::Vector3 moveEnd{0.0f};
    engine::Ref<engine::GameObject> pointTarget;
    float speed = 1.0f;
    float speedBack = 2.0f;
    float timeDelayBack = 0.05f;
    engine::Ease ease = engine::Ease::Unset;
    engine::Ease easeBack = engine::Ease::Unset;
    bool isLoop = true;
    bool isStart = false;
    float delayStart = 0.0f;
    float timeShake = 0.5f;
    engine::Vector3 strengShake{0.0f, 1.0f, 0.0f};

    void Start() override;
    void ShakeMove() { StartChain(isLoop); }

protected:
    const char* typeName() const override { return "SnakeMove"; }
    bool RecordEnds() override;
    engine::Vector3 cycleStart() const override { return moveStart; }
    engine::Vector3 cycleEnd() const override { return moveEnd; }
    float outwardSeconds() const override { return speed; }
    float returnSeconds() const override { return speedBack; }
    engine::Ease outwardEase() const override { return ease; }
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
    float speed = 1.0f;
    float speedBack = 2.0f;
    float timeDelay = 0.05f;
    engine::Ease ease = engine::Ease::Unset;
    bool isLoop = true;
    bool isStart = false;
    float delayStart = 0.0f;

    void Awake() override;
    void Start() override;
    void Move(bool loop) { StartChain(loop); }

protected:
    const char* typeName() const override { return "ScaleObject"; }
    Property property() const override { return Property::LocalScale; }
    bool RecordEnds() override { return true; }
    engine::Vector3 cycleStart() const override { return scaleStart; }
    engine::Vector3 cycleEnd() const override { return scaleEnd; }
    float outwardSeconds() const override { return speed; }
    float returnSeconds() const override { return speedBack; }
    engine::Ease outwardEase() const override { return ease; }
    engine::Ease returnEase() const override { return ease; }
    float pauseBeforeReturn() const override { return timeDelay; }
    float pauseBeforeNextCycle() override { return timeDelay; }
};
