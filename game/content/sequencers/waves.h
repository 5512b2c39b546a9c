#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

// A row of pieces that sink one after another, 0.1 s apart, each over
// 5 x timeMove, and rise together over timeMove; the next wave starts
// timeMove + 0.5 s later. Every piece shares the heights of the first.
class Obstacle4 : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> movesOb;
    float yStart = 0.0f;
    float yEnd = 0.0f;
    float yDistance = -1.5f;
    float timeMove = 0.2f;
    float delay = 0.0f;

    void Start() override;

private:
    static engine::Routine Moves(engine::Ref<Obstacle4> self);
};

// A row of pieces that slide out by vtDistacne one after another, 0.1 s
// apart, and back in the same order; the next wave starts timeMove + 0.5 s
// after the last return began.
class ObstacleMoveChild : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> movesOb;
    std::vector<engine::Vector3> vtStart;
    std::vector<engine::Vector3> vtEnd;
    engine::Vector3 vtDistacne{0.0f};
    float timeMove = 0.2f;
    float timeMoveBack = 0.2f;
    engine::Ease ease = engine::Ease::Linear;
    float delay = 0.0f;

    void Start() override;
    void Move(engine::GameObject& objMove, const engine::Vector3& vtPos, float timeDelay);

private:
    static engine::Routine Moves(engine::Ref<ObstacleMoveChild> self);
};
