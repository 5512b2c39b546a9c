#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

// Turns an object by `anglesRotation` (the short way) and back, for ever,
// from the moment it starts. The start orientation is the one the object has
// when the component is created.
class RoationOnject : public engine::Component {
public:
    engine::Ref<engine::GameObject> objectRotation;
    engine::Vector3 anglesRotation{0.0f};
    engine::Vector3 target{0.0f};
    engine::Vector3 startRot{0.0f};
    engine::Ease eas = engine::Ease::Unset;
    float speed = 2.0f;
    float timeDelay = 0.05f;
    bool isPlayStart = true;

    void Awake() override;
    void Start() override;
    void Rotate();

private:
    bool warned_ = false;
};
