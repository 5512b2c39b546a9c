#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

// Jolts its own object's orientation, then (when looping) turns
// `objectRotation` by `anglesRotation` and back, and goes again 2.3 to 4.5 s
// later. A non-looping ShakeRotation only shakes once.
class ShakeRotate : public engine::Component {
public:
    engine::Ref<engine::GameObject> objectRotation;
    engine::Vector3 anglesRotation{0.0f};
    engine::Vector3 target{0.0f};
    engine::Vector3 startRot{0.0f};
    engine::Ease eas = engine::Ease::Unset;
    float timeRote = 2.0f;
    float timeRoteBack = 2.0f;
    float timeShake = 0.3f;
    float timeDelayRoteBack = 0.05f;
    engine::Vector3 strengtShake{0.0f, 50.0f, 0.0f};
    bool isPlayStart = true;
    float timeDelayStart = 0.5f;
    bool isLoop = true;

    void Start() override;
    void ShakeRotation(bool loop, std::function<void()> actionComplete);
    void Rotate(std::function<void()> complete);

private:
    bool warned_ = false;
};
