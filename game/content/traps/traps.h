#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

// Traps with fixed, hand-timed motions. Each runs a routine for as long as it
// lives: it starts its tweens, then waits a fixed time of game time (so at
// time scale 0 it stands still). Only the objects moved and the amplitudes
// are editor values.

// Two hammers that strike together in mirror image (left to -76 degrees
// about Z, right to +76) in 0.4 s, rise in 2 s and rest 0.6 s.
class TrapHammer : public engine::Component {
public:
    engine::Ref<engine::GameObject> hammerLeft;
    engine::Ref<engine::GameObject> hammerRight;

    void Start() override;
    static engine::Routine Beating(engine::Ref<engine::GameObject> obj, bool isRight);
};

// Slides between world X +maxPos and -maxPos, 2 s each way, with 0.2 s at rest.
class TrapMove : public engine::Component {
public:
    bool isMove = false;
    bool leftToRight = false;
    float maxPos = 0.0f;

    void Start() override;
    static engine::Routine Move(engine::Ref<TrapMove> self);
};

// Pushers that shove 3 units sideways in 0.5 s (the left list to -X, the
// right list to +X), return in 2 s and rest 0.5 s.
class TrapPush : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> listPushLeft;
    std::vector<engine::Ref<engine::GameObject>> listPushRight;

    void Start() override;
    static engine::Routine Push(engine::Ref<TrapPush> self, bool isLeft);
};

// Flips an object about Z to angleRotate and on to angleRotateAfter, 2 s each
// with a backward wind-up (InBack), every 4 s; a flip ending at exactly 360
// is set back to no rotation.
class TrapRotation : public engine::Component {
public:
    engine::Ref<engine::GameObject> objRotate;
    float angleRotate = 0.0f;
    float angleRotateAfter = 0.0f;

    void Start() override;
    static engine::Routine Rotation(engine::Ref<TrapRotation> self);
};

// Two objects that widen and narrow in turn along X, 2 s each way, with 0.2 s at rest.
class TrapScale : public engine::Component {
public:
    float maxScale = 1.0f;
    float minScale = 1.0f;
    bool leftFirt = false;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;

    void Start() override;
    static engine::Routine Scale(engine::Ref<TrapScale> self);
};

// Turns an object a half turn about Y in 2 s at an even pace and snaps it
// back, every 2 s: a symmetric object seems to spin without end.
class TrapSpin : public engine::Component {
public:
    engine::Ref<engine::GameObject> objSpin;

    void Start() override;
    static engine::Routine Spin(engine::Ref<TrapSpin> self);
};
