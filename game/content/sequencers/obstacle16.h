#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/content/rotators/shake_rotate.h"

// A group of shakers of which a random few (1 to maxObj - 1, all different)
// shake once every timeDelay seconds of unscaled time. The shakers of one
// draw leave the candidates and come back at the start of the next draw, so
// the group keeps shaking for the whole level; a draw never asks for more
// shakers than there are candidates.
class Obstacle16 : public engine::Component {
public:
    std::vector<engine::Ref<ShakeRotate>> shakerotations;
    int maxObj = 4;
    float timeDelay = 2.0f;
    std::vector<engine::Ref<ShakeRotate>> obj;

    void Start() override { ActiveObject(); }
    void ActiveObject();
    void RandomShakeRotation();

private:
    bool warned_ = false;
};
