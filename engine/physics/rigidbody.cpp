/*
 * Velocity and force requests wait here between fixed steps: setters store them, and each Take
 * call hands its request over once and clears it.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    velocitySet_ = true;
}

// The flag, not the value, marks a request, so asking for zero velocity still counts.
std::optional<Vector3> Rigidbody::TakeSetVelocity() {
    if (!velocitySet_) return std::nullopt;
    velocitySet_ = false;
    return velocity_;
}

Vector3 Rigidbody::TakeForce() {
    const Vector3 force = pendingForce_;
    pendingForce_ = Vector3(0.0f);
    return force;
}

void Rigidbody::DropPushes() {
    pendingForce_ = Vector3(0.0f);
    velocitySet_ = false;
}

void Rigidbody::OnEnable() { gameObject()->world().GetSystem<PhysicsSystem>().Register(*this); }

void Rigidbody::OnDisable() { gameObject()->world().GetSystem<PhysicsSystem>().Unregister(*this); }

}  // namespace engine
