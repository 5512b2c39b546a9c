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
struct GroupEntry;

// What a Bullet object's user pointer points at.
enum SimKind : int { kColliderObject = 1, kBodyObject = 2, kGroupObject = 3 };

// One registered box collider and its place in the simulation: a kinematic
// stand-in of its own, a child shape of a dynamic body, or a child shape of
// the group of its kinematic body's descendants.
struct ColliderEntry {
    // What each step reads and writes comes first, packed into a few cache
    // lines: a crowd has a thousand of these.
    BoxCollider* collider = nullptr;  // identity; dereference only while `ref` is alive
    GameObject* object = nullptr;
    // Read from the scene at each step.
    BodyEntry* attached = nullptr;  // the body it counts as part of for the event rules
    BodyEntry* owner = nullptr;     // the dynamic body it is simulated in
    GroupEntry* group = nullptr;    // the group whose compound holds `shape`, at `groupIndex`
    BodyEntry* builtIn = nullptr;   // the body whose compound holds `shape`
    int groupIndex = -1;
    int layer = 0;
    bool trigger = false;
    bool changed = true;  // the shape or its role differs from what was built
    bool placedLastStep = false;  // placed in its group at the step before this one
    // The standalone stand-in's pose changed in this step, so its box in the
    // broadphase is due; so it is after a step that entered the box of its way.
    bool moved = false;
    // The standalone stand-in kept its pose in the last step; in this one and the last.
    bool stillLastStep = false;
    bool stillForTwoSteps = false;
    bool pathInBroadphase = false;
    // Its way in this step is long enough to be swept (see swept_path.h),
    // found once per step where it is placed; `pathMin` and `pathMax` then
    // hold the world box of that way.
    bool sweeps = false;
    bool hasPrevious = false;
    bool stepped = false;  // placed by a step already: `world` is that step's pose
    btVector3 halfExtents{0, 0, 0};
    btVector3 offset{0, 0, 0};  // scaled centre, in the object's frame
    // What `local` was made from: the scaled position and the rotation under the group's body.
    Vector3 placedPosition{0.0f};
    Quaternion placedRotation = IdentityRotation();
    btTransform world = btTransform::getIdentity();
    btTransform previous = btTransform::getIdentity();
    btVector3 pathMin{0, 0, 0};
    btVector3 pathMax{0, 0, 0};

    Ref<BoxCollider> ref;
    // Fresh for every registration, so a collider enabled again is a new partner.
    std::uint64_t serial = 0;
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btRigidBody> standalone;
    btTransform local = btTransform::getIdentity();  // the pose in the group's frame, as built

    // The last step's pose becomes the previous one, just before a step places the collider.
    void BeginStep() {
        if (stepped) {
            previous = world;
            hasPrevious = true;
        }
        stepped = true;
    }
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

// The colliders on the descendants of one kinematic body (a crowd hanging
// under its leader) of one layer and trigger flag, simulated as one compound
// object that follows the body: they never pair with one another, and the
// broadphase holds one box for all of them rather than one each. Child i of
// the compound is children[i].
struct GroupEntry {
    BodyEntry* body = nullptr;
    int layer = 0;
    bool trigger = false;
    std::vector<ColliderEntry*> children;
    // Those whose step is long enough to be swept (see swept_path.h), found at each step.
    std::vector<ColliderEntry*> fast;
    btCompoundShape compound;
    std::unique_ptr<btRigidBody> object;
    btTransform pose = btTransform::getIdentity();  // the body's, this step
    Vector3 scale{1.0f};                             // the body's, this step
    bool unturned = true;                            // the pose's basis is the identity
    // How far the pose moved since the last step when it did not turn; huge when it turned.
    btScalar shift = BT_LARGE_FLOAT;
    bool reshaped = false;                           // a child's pose in the group changed in this step
};

// What the pairing rules need to know about one Bullet object.
struct SimInfo {
    const GameObject* object = nullptr;
    int layer = 0;
    bool trigger = false;
    const BodyEntry* attached = nullptr;
};

}  // namespace engine
