#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

// Steps an object about Y through a list of angles, each step counted from
// the Y it stands at when the step begins, and starts again after the last:
// with angleY [0, 90] every pass turns it a further quarter turn. Steps run
// from 1; entry 0 of the step lists is never used. The cycle always repeats,
// whatever isLoop says: levels rely on these turners going for the whole run.
class RotateCircleY : public engine::Component {
public:
    std::vector<float> angleY;
    std::vector<float> timeRotates;
    std::vector<float> timeDelays;
    std::vector<engine::Ease> eases;
    int index = 1;
    bool isLoop = false;
    float delayLoop = 0.0f;
    bool isStart = false;

    void Start() override;
    void RotateY();

private:
    bool SettingsPass();

    bool warned_ = false;
};

// Turns its object to the orientations of a list of objects, one step at a
// time, each step polled on the physics step. A component that does not
// start by itself is held until Move releases it (the floor button does).
class RotationMultiAngle : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> angles;
    // Entry 0 serves the steps beyond the list.
    std::vector<engine::Ease> eases;
    std::vector<float> durations;
    std::vector<float> timeDelay;
    bool loop = true;
    float delayLoop = 0.5f;
    bool isStart = true;
    bool isRotation = true;
    int indexPoint = 0;

    void Start() override;
    void FixedUpdate() override;
    void Move() { isRotation = false; }

private:
    bool warned_ = false;
};
