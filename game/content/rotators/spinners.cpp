/*
 * Turns objects steadily, without tweens for the spin itself. RotateObject and Obstacle5 step a
 * stored Euler angle on each physics step, while WheelRot turns by frame time and can roll to and
 * fro in a routine.
 */
#include "game/content/rotators/spinners.h"

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"

namespace {

// One step of a steady spinner; returns what it turned, in Euler degrees.
engine::Vector3 SpinStep(engine::Transform& transform, engine::Vector3& driven, const engine::Vector3& axes,
                         float speed) {
    // The stored angle is lowered, so speed 2 about Z takes it from 0 to -2 in one step at time
    // scale 1. Driving from driven avoids reading Euler angles back from the transform.
    const engine::Vector3 turn = axes * speed * engine::Time::timeScale;
    driven -= turn;
    transform.SetEulerAngles(driven);
    return turn;
}

bool SpinSettingsPass(const engine::Component& owner, const char* typeName, bool& warned, float speed,
                      const engine::Vector3& axes) {
    return SettingsCheck(owner, typeName, warned).Finite("speed", speed).Finite("dirRotation", axes).Passed();
}

engine::Routine RollToAndFro(engine::Ref<WheelRot> wheel) {
    // The reference is tested again after each wait, so the routine ends once the wheel is gone.
    while (wheel) {
        wheel->angle = 180.0f;
        engine::Transform& transform = *wheel->transform();
        engine::Tween::MoveX(transform, transform.position().x + 20.0f, 2.0f).OnComplete([wheel] {
            if (!wheel) return;
            wheel->angle = -180.0f;
            engine::Tween::MoveX(*wheel->transform(), wheel->transform()->position().x - 20.0f, 2.0f);
        });
        // The two rolls take 4 s; the extra 0.1 s lets the second finish before the next lap reads
        // its start position.
        co_await engine::WaitForSeconds(4.1f);
    }
}

}  // namespace

void RotateObject::Start() {
    vtTrans = transform()->eulerAngles();
    timeC = 0.0f;
}

void RotateObject::FixedUpdate() {
    if (!isPlayStart || !SpinSettingsPass(*this, "RotateObject", warned_, speed, dirRotation)) return;
    SpinStep(*transform(), vtTrans, dirRotation, speed);
    if (!changeRotation) return;
    // The step above has already turned, so a reversal shows from the next one. timeC counts
    // steps, not seconds, and a timeChangeDir of 0 reverses on each step.
    if (timeC >= timeChangeDir) {
        speed = -speed;
        timeC = 0.0f;
    } else {
        timeC += 0.1f;
    }
}

void Obstacle5::Start() { vtTrans = transform()->eulerAngles(); }

void Obstacle5::FixedUpdate() {
    if (!isPlayStart || !SpinSettingsPass(*this, "Obstacle5", warned_, speed, dirRotation)) return;
    const engine::Vector3 turn = SpinStep(*transform(), vtTrans, dirRotation, speed);
    for (const auto& child : chilsRotate) {
        // Adds back what the parent lost: -2 from the parent and +2 here leave the child's world
        // angle as it was.
        if (child) child->transform()->SetEulerAngles(child->transform()->eulerAngles() + turn);
    }
}

void WheelRot::Start() {
    // isMove is read only here, so setting it later does not start the roll.
    if (isMove) engine::StartRoutine(*this, RollToAndFro(engine::Ref<WheelRot>(this)));
}

void WheelRot::Update() {
    // An angle of 180 gives 360 degrees, one full turn, a second; -180 spins the other way.
    transform()->Rotate(engine::Vector3(0.0f, 0.0f, angle * 2.0f * engine::Time::deltaTime));
}
