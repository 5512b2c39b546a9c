#pragma once

#include "engine/core/math.h"

namespace engine {

// Settings of the current world's physics.
struct Physics {
    // Colliders on layers a and b stop meeting (or meet again); pairs already
    // touching end at the next fixed step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace engine
