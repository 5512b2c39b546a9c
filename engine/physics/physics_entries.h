#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class GameObject;
struct BodyEntry;

// What a Bullet object's user pointer points at.
enum SimKind : int { kColliderObject = 1, kBodyObject = 2 };

// One registered box collider and its place in the simulation: a kinematic
// stand-in of its own, or a child shape of a dynamic body.
struct ColliderEntry {
    Ref<BoxCollider> ref;
    BoxCollider* collider = nullptr;  // identity; dereference only while `ref` is alive
    GameObject* object = nullptr;
    // Fresh for every registration, so a collider enabled again is a new partner.
    std::uint64_t serial = 0;

    // Read from the scene at each step.
    int layer = 0;
    bool trigger = false;
    BodyEntry* attached = nullptr;  // the body it counts as part of for the event rules
    BodyEntry* owner = nullptr;     // the dynamic body it is simulated in
    btVector3 halfExtents{0, 0, 0};
    btVector3 offset{0, 0, 0};  // scaled centre, in the object's frame
    bool changed = true;        // the shape or its role differs from what was built

    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btRigidBody> standalone;
    BodyEntry* builtIn = nullptr;  // the body whose compound holds `shape`

    btTransform world = btTransform::getIdentity();
    btTransform previous = btTransform::getIdentity();
    bool hasPrevious = false;
};

// One registered rigid body. Only a dynamic body has a Bullet body; a
// kinematic one leaves its colliders to follow the transform.
struct BodyEntry {
    Ref<Rigidbody> ref;
    Rigidbody* rigidbody = nullptr;
    GameObject* object = nullptr;

    int layer = 0;
    bool dynamic = false;
    std::vector<ColliderEntry*> children;  // this step's solid colliders on the object
    std::vector<ColliderEntry*> builtChildren;
    float builtMass = 0.0f;
    bool builtGravity = true;
    RigidbodyConstraints builtConstraints = RigidbodyConstraints::None;

    // A lone box at the object's origin is the body's shape itself, which
    // lets Bullet's sweep keep it from passing through walls; any other set
    // of boxes goes into a compound.
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btRigidBody> body;
    // The pose last written to the transform, read back through it, so a
    // move by anyone else shows up as a difference.
    Vector3 writtenPosition{0.0f};
    Quaternion writtenRotation = IdentityRotation();
};

// What the pairing rules need to know about one Bullet object.
struct SimInfo {
    const GameObject* object = nullptr;
    int layer = 0;
    bool trigger = false;
    const BodyEntry* attached = nullptr;
};

}  // namespace engine
