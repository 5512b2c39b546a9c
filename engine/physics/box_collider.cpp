/*
 * Registers the box with its own world's PhysicsSystem on enable and takes it out on disable.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

void BoxCollider::OnEnable() { gameObject()->world().GetSystem<PhysicsSystem>().Register(*this); }

void BoxCollider::OnDisable() { gameObject()->world().GetSystem<PhysicsSystem>().Unregister(*this); }

}  // namespace engine
