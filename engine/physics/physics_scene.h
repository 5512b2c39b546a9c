#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/contact_tracker.h"
#include "engine/physics/dynamic_bodies.h"
#include "engine/physics/kinematic_groups.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/path_aabb_world.h"
#include "engine/physics/physics_entries.h"
#include "engine/physics/physics_registry.h"

namespace engine {

// The Bullet world behind PhysicsSystem and the step that ties it to the
// scene's colliders and bodies. Each concern has its own file: the registry
// of entries (physics_registry), the groups of a kinematic body's descendants
// (kinematic_groups), the dynamic bodies (dynamic_bodies) and the contact
// events (contact_tracker); this file makes the world, holds the pairing
// rules and runs the step, placing the colliders of their own (standalone
// kinematic stand-ins) itself.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Add(BoxCollider& collider);
    void Remove(const BoxCollider& collider);
    void Add(Rigidbody& body);
    void Remove(const Rigidbody& body);

    void SetIgnored(int a, int b, bool ignore);
    const LayerMatrix& layers() const { return layers_; }
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // Brings the scene in, steps by exactly dt, writes dynamic bodies back and
    // returns the pairs that began touching in this step.
    std::vector<PairEvent> Step(float dt);

    // ---- for the contact tracker
    btCollisionWorld& collisionWorld() { return *world_; }
    const std::vector<std::unique_ptr<ColliderEntry>>& colliders() const { return registry_.colliders(); }
    SimInfo InfoOf(const btCollisionObject& object) const;
    static SimInfo InfoOf(const ColliderEntry& entry);
    // The collider behind a Bullet object; child is the compound child index.
    static ColliderEntry* EntryOf(const btCollisionObject& object, int child);
    static bool IsDynamicBody(const btCollisionObject& object);
    bool Meet(const SimInfo& a, const SimInfo& b) const;

private:
    struct Filter;

    // The collider's shape, role and body as of now; changed if any differ from what was built.
    void Refresh(ColliderEntry& entry);
    void BuildStandalone(ColliderEntry& entry);
    void RemoveStandalone(ColliderEntry& entry);
    void PlaceStandalone(ColliderEntry& entry);
    // Where the collider's box is now: its object's pose, moved by its centre.
    static btTransform StandalonePose(const ColliderEntry& entry);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PathAabbWorld> world_;
    std::unique_ptr<Filter> filter_;

    PhysicsRegistry registry_;
    DynamicBodies bodies_;
    // After the world and the registry, so its groups leave the world before either goes.
    KinematicGroups groups_;
    LayerMatrix layers_;
    ContactTracker tracker_;
};

}  // namespace engine
