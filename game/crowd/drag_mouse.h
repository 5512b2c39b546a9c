#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// Steering operations for interface events: slide the crowd to a point,
// turn the crowd of the leader on this object.
class DragMouse : public engine::Component {
public:
    void MoveX(engine::Vector3 pos);
    void RotatePlayer(int angle);
};
