/*
 * Supplies the self-starts and the cycle ends for the concrete out-and-back movers. Start queues a
 * first cycle only when isStart is set; the shared base then calls RecordEnds at the top of each
 * cycle and reads the ends back through cycleStart and cycleEnd.
 */
#include "game/content/movers/out_and_back_movers.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace {

// Start where the object stands, end where the target stands now.
bool RecordTowardsTarget(const engine::Transform& self, const engine::Ref<engine::GameObject>& target,
                         engine::Vector3& start, engine::Vector3& end) {
    // Without a target, start and end keep their old values, and the false result ends the chain.
    if (!target) return false;
    start = self.position();
    end = target->transform()->position();
    return true;
}

}  // namespace

void MoveObject::Start() {
    moveStart = transform()->position();
    moveEnd = moveStart + distanceMove;
    if (isStart) StartChainAfter(delayStart, isLoop);
}

bool MoveObject::RecordEnds() {
    moveStart = transform()->position();
    moveEnd = moveStart + distanceMove;
    return true;
}

void MoveToPoint::Start() {
    if (isStart) StartChainAfter(delayStart, isLoop);
}

bool MoveToPoint::RecordEnds() { return RecordTowardsTarget(*transform(), pointTarget, moveStart, moveEnd); }

void MoveToPoint2::Start() {
    if (isStart) StartChainAfter(delayStart, isLoop);
}

bool MoveToPoint2::RecordEnds() { return RecordTowardsTarget(*transform(), pointTarget, moveStart, moveEnd); }

void MoveShake::Start() {
    if (isStart) StartChainAfter(delayStart, isLoop);
}

bool MoveShake::RecordEnds() { return RecordTowardsTarget(*transform(), pointTarget, moveStart, moveEnd); }

void SnakeMove::Start() {
    if (!isStart) return;
    // Replaces whatever delayStart was set to; with isStart false the field is left alone.
    delayStart = static_cast<float>(engine::Random::Range(0, 10));
    StartChainAfter(delayStart, isLoop);
}

bool SnakeMove::RecordEnds() { return RecordTowardsTarget(*transform(), pointTarget, moveStart, moveEnd); }

float SnakeMove::pauseBeforeNextCycle() { return engine::Random::Range(2.3f, 5.0f); }

void ScaleObject::Awake() {
    scaleStart = transform()->localScale();
    // A local scale of 1 with a distanceScale of 0.5 gives an end of 1.5; later changes to
    // distanceScale do not alter it.
    scaleEnd = scaleStart + distanceScale;
}

void ScaleObject::Start() {
    if (isStart) StartChainAfter(delayStart, isLoop);
}
