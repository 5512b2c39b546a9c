/*
 * Supplies the end points of offset moves and scalings and the snake's random waits; the cycles
 * themselves run in the base movers.
 */
#include "game/content/movers/out_and_back_movers.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"

void MoveObject::Start() {
    RecordEnds();
    OutAndBackPositionMover::Start();
}

bool MoveObject::RecordEnds() {
    moveStart = transform()->position();
    moveEnd = moveStart + distanceMove;
    return true;
}

void SnakeMove::Start() {
    if (!isStart) return;
    // Integer arguments draw a whole number with 10 left out.
    delayStart = static_cast<float>(engine::Random::Range(0, 10));
    StartChainAfter(delayStart, isLoop);
}

float SnakeMove::pauseBeforeNextCycle() { return engine::Random::Range(2.3f, 5.0f); }

void ScaleObject::Awake() {
    scaleStart = transform()->localScale();
    scaleEnd = scaleStart + distanceScale;
}
