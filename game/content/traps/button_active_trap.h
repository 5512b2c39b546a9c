#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/content/movers/move_follow_point.h"
#include "game/content/movers/move_path.h"
#include "game/content/movers/scale_object2.h"
#include "game/content/rotators/turn_lists.h"

namespace engine {
class Collider;
}

// A floor button: the first time the crowd leader or a crowd member steps
// on it, it presses itself down and releases a group of held movers, scalers
// and rotators. It stays fired for the rest of the level.
class ButtonActiveTrap : public engine::Component {
public:
    engine::Ref<MoveFollowPoint> buttonMove;
    std::vector<engine::Ref<ScaleObject2>> objectScale;
    std::vector<engine::Ref<RotationMultiAngle>> objectRotation;
    std::vector<engine::Ref<MoveFollowPoint>> objectMove;
    bool isActived = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void StartActive();
};

// Data carried by trap templates; nothing in the game reads it.
class Trap14 : public engine::Component {
public:
    engine::Ref<MovePath> objMove;
    float timeDelay = 0.0f;
};

class TrapId : public engine::Component {
public:
    int id = 0;
};

// Marks an obstacle template.
class Obstacles : public engine::Component {};
