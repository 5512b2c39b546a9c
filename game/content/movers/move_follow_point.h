#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

// Walks from waypoint to waypoint, one leg at a time, each leg taking `speed`
// seconds per world unit of its length. A mover that does not start by
// itself is held until Move releases it (the floor button does).
class MoveFollowPoint : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> points;
    // Seconds per world unit.
    float speed = 0.5f;
    bool loop = true;
    bool isStart = true;
    engine::Ease ease = engine::Ease::Linear;
    bool isMoving = true;
    int indexPoint = 0;
    float duration = 0.0f;
    float delayStart = 0.0f;

    void Start() override;
    void Update() override;
    void Move();

private:
    bool warned_ = false;
};
