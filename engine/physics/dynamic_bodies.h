#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_entries.h"

namespace engine {

// The Bullet side of the registered rigid bodies. A dynamic body is built
// from the solid colliders on its object (one box as the body's own shape,
// more in a compound), takes changed settings, velocities and forces from
// its Rigidbody before each step and writes its pose and velocity back
// after; a kinematic one has no Bullet body (its colliders follow the
// transform) and drops what was asked of it as a dynamic one.
class DynamicBodies {
public:
    explicit DynamicBodies(btDynamicsWorld& world) : world_(world) {}

    // At the start of a step: reads the body's role and layer as they are
    // now, tearing the Bullet body down when either changed, and zeroes its
    // count of solid colliders, which the step's colliders then fill.
    void Refresh(BodyEntry& body);
    // (Re)builds the Bullet body from this step's solid colliders.
    void Build(BodyEntry& body);
    void TearDown(BodyEntry& body);
    // Before the simulation: the pose if someone else moved the object, the
    // settings that changed, and the velocity and force asked for.
    void Place(BodyEntry& body);
    // After the simulation: the pose to the transform, the velocity to the Rigidbody.
    void WriteBack(BodyEntry& body);

private:
    // Pushes changed mass, gravity and constraints into the body, or all of them.
    void ApplySettings(BodyEntry& body, bool all);

    btDynamicsWorld& world_;
};

}  // namespace engine
