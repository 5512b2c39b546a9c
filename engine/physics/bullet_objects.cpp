/*
 * Creates the kinematic bodies that stand for scene objects in Bullet and registers bodies with
 * the world. AddKinematic finishes flags, owner and pose before it calls AddToWorld.
 */
#include "engine/physics/bullet_objects.h"

namespace engine {

void AddToWorld(btDynamicsWorld& world, btRigidBody& body) {
    // The explicit groups replace Bullet's defaults, which keep static and kinematic bodies from
    // pairing with each other.
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Set after adding, since Bullet's discrete world marks bodies flagged static as sleeping when
    // they enter.
    body.forceActivationState(DISABLE_DEACTIVATION);
}

std::unique_ptr<btRigidBody> AddKinematic(btDynamicsWorld& world, btCollisionShape& shape, bool trigger, void* owner,
                                          SimKind kind, const btTransform& pose) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
    auto object = std::make_unique<btRigidBody>(info);
    int flags = object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserPointer(owner);
    object->setUserIndex(kind);
    // Both poses, so the first step sees no motion (Bullet derives kinematic velocity from them).
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    AddToWorld(world, *object);
    return object;
}

}  // namespace engine
