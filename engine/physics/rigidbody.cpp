/*
 * Keeps a body registered with its world's PhysicsSystem while enabled, and records velocity
 * requests.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    // The flag tells a requested velocity of zero from no request.
    velocitySet_ = true;
}

void Rigidbody::OnEnable() { gameObject()->world().GetSystem<PhysicsSystem>().Register(*this); }

void Rigidbody::OnDisable() { gameObject()->world().GetSystem<PhysicsSystem>().Unregister(*this); }

}  // namespace engine
