#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

// Spins its object on every physics step: `speed` degrees per step at time
// scale 1 (nothing at time scale 0) about the axes weighted by `dirRotation`.
// With changeRotation it reverses whenever its counter, raised 0.1 a step,
// has reached timeChangeDir: every 52 steps for timeChangeDir 5.
class RotateObject : public engine::Component {
public:
    float speed = 2.0f;
    bool isPlayStart = true;
    engine::Vector3 dirRotation{0.0f, 0.0f, 1.0f};
    engine::Vector3 vtTrans{0.0f};
    bool changeRotation = false;
    float timeChangeDir = 5.0f;
    float timeC = 0.0f;

    void Start() override;
    void FixedUpdate() override;

private:
    bool warned_ = false;
};

// A spinner whose children turn back by what it turned, so they keep their
// world orientation while they ride round (cars on a wheel).
class Obstacle5 : public engine::Component {
public:
    float speed = 2.0f;
    bool isPlayStart = true;
    engine::Vector3 dirRotation{0.0f, 0.0f, 1.0f};
    engine::Vector3 vtTrans{0.0f};
    std::vector<engine::Ref<engine::GameObject>> chilsRotate;

    void Start() override;
    void FixedUpdate() override;

private:
    bool warned_ = false;
};

// A wheel that spins about its own Z at `angle` x 2 degrees a second and,
// with isMove, rolls 20 units to +X and back every 4.1 s, spinning one way
// out and the other way back.
class WheelRot : public engine::Component {
public:
    float angle = 180.0f;
    bool isMove = false;

    void Start() override;
    void Update() override;
};
