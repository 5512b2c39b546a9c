/*
 * Animates the traps as endless coroutines. Start checks the settings and launches one or two
 * loops; each pass starts tweens, chains the return move on completion and then waits for a fixed
 * period. That period must be at least as long as the tweens it covers, or successive passes would
 * drive the same transform at once. Loops end when the Ref they watch goes empty, and tween
 * callbacks that use an object test their own Ref first.
 */
#include "game/content/traps/traps.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"

namespace {

// Checks a set of named references in one go. Every field is passed to the same SettingsCheck
// before Passed is asked, so one missing reference does not stop the others from being examined.
bool Present(const engine::Component& owner, const char* typeName,
             std::initializer_list<std::pair<const char*, bool>> fields) {
    bool warned = false;
    SettingsCheck check(owner, typeName, warned);
    for (const auto& [name, set] : fields) check.Present(name, set);
    return check.Passed();
}

}  // namespace

void TrapHammer::Start() {
    if (!Present(*this, "TrapHammer", {{"hammerLeft", static_cast<bool>(hammerLeft)},
                                       {"hammerRight", static_cast<bool>(hammerRight)}})) {
        return;
    }
    // Each hammer has its own loop, so losing one does not stop the other. The flag picks the sign
    // of the swing: hammerLeft goes to -76 degrees about Z, hammerRight to 76.
    engine::StartRoutine(*this, Beating(hammerLeft, true));
    engine::StartRoutine(*this, Beating(hammerRight, false));
}

engine::Routine TrapHammer::Beating(engine::Ref<engine::GameObject> obj, bool isRight) {
    const engine::Vector3 strike(0.0f, 0.0f, isRight ? -76.0f : 76.0f);
    // The loop watches the hammer itself rather than the trap component.
    while (obj) {
        engine::Tween::Rotate(*obj->transform(), strike, 0.4f).OnComplete([obj] {
            if (obj) engine::Tween::Rotate(*obj->transform(), engine::Vector3(0.0f), 2.0f);
        });
        // The strike takes 0.4 s and the return 2 s, which leaves 0.6 s of rest in each 3 s beat.
        co_await engine::WaitForSeconds(3.0f);
    }
}

void TrapMove::Start() {
    if (!isMove) return;
    bool warned = false;
    if (!SettingsCheck(*this, "TrapMove", warned).Finite("maxPos", maxPos).Passed()) return;
    engine::StartRoutine(*this, Move(engine::Ref<TrapMove>(this)));
}

engine::Routine TrapMove::Move(engine::Ref<TrapMove> self) {
    // With maxPos 3 and leftToRight set, the trap moves to X 3 and then to -3; otherwise the order
    // is reversed. The first move starts from wherever the object stands.
    const float p1 = self->leftToRight ? self->maxPos : -self->maxPos;
    const float p2 = -p1;
    while (self) {
        engine::Ref<engine::Transform> moved(self->transform());
        engine::Tween::MoveX(*moved, p1, 2.0f).OnComplete([moved, p2] {
            if (moved) engine::Tween::MoveX(*moved, p2, 2.0f);
        });
        // Two moves of 2 s, plus 0.2 s of slack so that the second is over before the next pass.
        co_await engine::WaitForSeconds(4.2f);
    }
}

void TrapPush::Start() {
    // The two sides run as separate loops with the same timing; an empty list simply gives that
    // side nothing to move.
    engine::StartRoutine(*this, Push(engine::Ref<TrapPush>(this), true));
    engine::StartRoutine(*this, Push(engine::Ref<TrapPush>(this), false));
}

engine::Routine TrapPush::Push(engine::Ref<TrapPush> self, bool isLeft) {
    const float shove = isLeft ? -3.0f : 3.0f;
    while (self) {
        for (const auto& pusher : isLeft ? self->listPushLeft : self->listPushRight) {
            if (!pusher) continue;
            engine::Ref<engine::Transform> moved(pusher->transform());
            // Read on each pass, so a pusher that was relocated keeps its new place. This needs
            // the previous return to be finished, or a halfway position would become the rest
            // point. A left pusher resting at X 1 goes to -2 and back to 1.
            const engine::Vector3 rest = moved->position();
            engine::Tween::Move(*moved, rest + engine::Vector3(shove, 0.0f, 0.0f), 0.5f).OnComplete([moved, rest] {
                if (moved) engine::Tween::Move(*moved, rest, 2.0f);
            });
        }
        // Shove and return take 2.5 s together, so pushers have about 0.5 s at rest before their
        // position is read again.
        co_await engine::WaitForSeconds(3.0f);
    }
}

void TrapRotation::Start() {
    bool warned = false;
    if (!SettingsCheck(*this, "TrapRotation", warned)
             .Present("objRotate", static_cast<bool>(objRotate))
             .Finite("angleRotate", angleRotate)
             .Finite("angleRotateAfter", angleRotateAfter)
             .Passed()) {
        return;
    }
    engine::StartRoutine(*this, Rotation(engine::Ref<TrapRotation>(this)));
}

engine::Routine TrapRotation::Rotation(engine::Ref<TrapRotation> self) {
    bool first = true;
    // objRotate is tested on every pass because it can disappear while the trap itself remains.
    while (self && self->objRotate) {
        engine::Ref<engine::Transform> turned(self->objRotate->transform());
        const float after = self->angleRotateAfter;
        // The second flip of the repetition before ends in this very frame:
        // finish it here, so this one starts from where it ends.
        if (!first) {
            // The old tween is stopped before the angle is set, so that it cannot write over it.
            // An end angle of 360 becomes 0, the same orientation, so the next turn counts from 0.
            engine::Tween::Kill(*turned);
            turned->SetEulerAngles(engine::Vector3(0.0f, 0.0f, after == 360.0f ? 0.0f : after));
        }
        first = false;
        engine::Tween::Rotate(*turned, engine::Vector3(0.0f, 0.0f, self->angleRotate), 2.0f)
            .SetEase(engine::Ease::InBack)
            .OnComplete([turned, after] {
                if (!turned) return;
                engine::Tween::Rotate(*turned, engine::Vector3(0.0f, 0.0f, after), 2.0f)
                    .SetEase(engine::Ease::InBack)
                    .OnComplete([turned, after] {
                        if (turned && after == 360.0f) turned->SetEulerAngles(engine::Vector3(0.0f));
                    });
            });
        // Exactly the length of the two 2 s flips, with no slack; this is why the pass above
        // finishes the earlier flip itself.
        co_await engine::WaitForSeconds(4.0f);
    }
}

void TrapScale::Start() {
    bool warned = false;
    if (!SettingsCheck(*this, "TrapScale", warned)
             .Present("left", static_cast<bool>(left))
             .Present("right", static_cast<bool>(right))
             .Finite("maxScale", maxScale)
             .Finite("minScale", minScale)
             .Passed()) {
        return;
    }
    engine::StartRoutine(*this, Scale(engine::Ref<TrapScale>(this)));
}

engine::Routine TrapScale::Scale(engine::Ref<TrapScale> self) {
    // The order is fixed once, before the loop, so changing leftFirt later has no effect on a
    // running trap.
    const engine::Ref<engine::GameObject> first = self->leftFirt ? self->left : self->right;
    const engine::Ref<engine::GameObject> second = self->leftFirt ? self->right : self->left;
    // Scales X to one size and then to the other. A missing object is skipped, so its partner
    // carries on alone.
    auto swing = [](const engine::Ref<engine::GameObject>& obj, float to, float back) {
        if (!obj) return;
        engine::Ref<engine::Transform> scaled(obj->transform());
        engine::Tween::ScaleX(*scaled, to, 2.0f).OnComplete([scaled, back] {
            if (scaled) engine::Tween::ScaleX(*scaled, back, 2.0f);
        });
    };
    while (self) {
        // The two sides mirror each other: while the first grows to maxScale the second shrinks to
        // minScale, and then they swap.
        swing(first, self->maxScale, self->minScale);
        swing(second, self->minScale, self->maxScale);
        // The two 2 s scalings fit with 0.2 s to spare.
        co_await engine::WaitForSeconds(4.2f);
    }
}

void TrapSpin::Start() {
    if (!Present(*this, "TrapSpin", {{"objSpin", static_cast<bool>(objSpin)}})) return;
    engine::StartRoutine(*this, Spin(engine::Ref<TrapSpin>(this)));
}

engine::Routine TrapSpin::Spin(engine::Ref<TrapSpin> self) {
    // The object is looked up again on each pass, so the spin ends once it is gone.
    while (self && self->objSpin) {
        // The snap back comes first in each repetition: the half turn of the
        // one before ends in the same frame as this wait.
        engine::Transform& spun = *self->objSpin->transform();
        spun.SetEulerAngles(engine::Vector3(0.0f));
        // Linear easing keeps the speed even, at 90 degrees per second, across the repeated half
        // turns.
        engine::Tween::Rotate(spun, engine::Vector3(0.0f, 180.0f, 0.0f), 2.0f).SetEase(engine::Ease::Linear);
        co_await engine::WaitForSeconds(2.0f);
    }
}
