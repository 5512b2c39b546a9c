#pragma once

#include "engine/core/math.h"

// One placed object of a map: which template (one-based) and where.
struct ObjectInfo {
    int id = 0;
    engine::Vector3 position{0.0f};
    // Euler angles in degrees.
    engine::Vector3 rotation{0.0f};
};
