/*
 * Forwards each setting to the physics system of whichever world is current at the time of the
 * call; nothing is kept here.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_system.h"

namespace engine {

namespace {
PhysicsSystem& System() { return World::Current().GetSystem<PhysicsSystem>(); }
}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // LayerMatrix would drop a bad layer silently; checking here first gives the caller a log line
    // with both numbers.
    if (!LayerMatrix::IsValid(a) || !LayerMatrix::IsValid(b)) {
        Log::Error("IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    System().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return System().GetIgnoreLayerCollision(a, b); }

Vector3 Physics::gravity() { return System().gravity(); }

void Physics::SetGravity(const Vector3& gravity) { System().SetGravity(gravity); }

}  // namespace engine
