#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

// Swings an object to the orientation of `targetRotation` and back, for
// ever. Both orientations are taken when the component is created, where the
// copy is placed; the first swing comes `timeDelay` after that.
class RotationToAngle : public engine::Component {
public:
    engine::Ref<engine::GameObject> objectRotation;
    engine::Ref<engine::GameObject> targetRotation;
    engine::Vector3 target{0.0f};
    engine::Vector3 startRot{0.0f};
    engine::Ease eas = engine::Ease::Unset;
    float speed = 2.0f;
    float timeDelay = 0.05f;
    bool isPlayStart = true;

    void Awake() override;
    virtual void Rotate();

protected:
    // Takes the start and target orientations from the two objects; false when the target is missing.
    bool ReadOrientations();
    bool CheckTurn();

    bool warned_ = false;
};

// A swing that launches a rolling wheel half-way through its outward turn.
// It reads both orientations again at every swing; without isLoop it swings once.
class Obstacle33 : public RotationToAngle {
public:
    engine::Ref<engine::GameObject> wheel;
    engine::Ref<engine::GameObject> parentWheel;
    bool isLoop = false;
    float delayLoop = 0.0f;

    void Rotate() override;
    void CreatWheel();
};
