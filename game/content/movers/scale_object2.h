#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

// Plays a list of scale steps, each after its pause, and launches one ball
// from the pool each time the second step completes: the ball assembly's
// first child runs its MovePath once and is recycled at its end.
class ScaleObject2 : public engine::Component {
public:
    std::vector<engine::Vector3> listScale;
    // Entry i - 1: the pause before step i.
    std::vector<float> listTimeDelay;
    std::vector<float> listTimeScale;
    std::vector<engine::Ease> easeScale;
    bool isLoop = false;
    float timeDelayLoop = 0.0f;
    bool isStart = false;
    engine::Ref<engine::GameObject> ballParent;
    engine::Ref<engine::GameObject> objMove;
    int index = 0;

    void Start() override;
    void ScaleObject();
    void ActionEnd();

private:
    bool SettingsPass();

    bool warned_ = false;
};
