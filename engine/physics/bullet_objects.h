#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/physics_entries.h"

namespace engine {

// Puts a body into the world so that it never sleeps: sleeping objects skip
// collision tests, and the scene decides what moves.
void AddToWorld(btDynamicsWorld& world, btRigidBody& body);

// A kinematic Bullet object of `shape` at `pose`, in the world: the scene
// moves it, and a trigger's gives no contact response. Its user pointer is
// `owner`, of the given kind.
std::unique_ptr<btRigidBody> AddKinematic(btDynamicsWorld& world, btCollisionShape& shape, bool trigger, void* owner,
                                          SimKind kind, const btTransform& pose);

}  // namespace engine
