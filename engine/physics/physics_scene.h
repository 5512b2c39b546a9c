#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/contact_tracker.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/path_aabb_world.h"
#include "engine/physics/physics_entries.h"

namespace engine {

// The Bullet world behind PhysicsSystem and the bookkeeping that ties it to
// the scene's colliders and bodies.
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
    const std::vector<std::unique_ptr<ColliderEntry>>& colliders() const { return colliders_; }
    SimInfo InfoOf(const btCollisionObject& object) const;
    static SimInfo InfoOf(const ColliderEntry& entry);
    // The collider behind a Bullet object; child is the compound child index.
    static ColliderEntry* EntryOf(const btCollisionObject& object, int child);
    static bool IsDynamicBody(const btCollisionObject& object);
    bool Meet(const SimInfo& a, const SimInfo& b) const;

private:
    struct Filter;

    void Refresh(BodyEntry& body);
    void Refresh(ColliderEntry& entry);
    // Where the object's body is or would go in bodyByObject_.
    std::vector<std::pair<const GameObject*, BodyEntry*>>::const_iterator BodySlot(const GameObject& object) const;
    BodyEntry* BodyOn(const GameObject& object) const;
    // One bit of a 64-bit filter per object, so most objects are known to have
    // no body without a look into bodyByObject_.
    static std::uint64_t FilterBit(const GameObject& object);
    void RefilterBodies();
    BodyEntry* AttachedBodyOf(const GameObject& object) const;
    void Build(BodyEntry& body);
    void TearDown(BodyEntry& body);
    // A kinematic Bullet object of `shape` at `pose`, in the world: the scene
    // moves it, and a trigger's gives no contact response.
    std::unique_ptr<btRigidBody> AddKinematic(btCollisionShape& shape, bool trigger, void* owner, SimKind kind,
                                              const btTransform& pose);
    void BuildStandalone(ColliderEntry& entry);
    void RemoveStandalone(ColliderEntry& entry);
    void Place(ColliderEntry& entry);
    // The last step's pose becomes the previous one, just before a step places the collider.
    static void BeginStep(ColliderEntry& entry);
    // A collider on a descendant of a kinematic body, simulated in that body's group.
    static bool Groupable(const ColliderEntry& entry);
    GroupEntry& GroupFor(BodyEntry& body, int layer, bool trigger);
    void Join(GroupEntry& group, ColliderEntry& entry);
    // Takes the collider out of its group, if it is in one.
    static void Leave(ColliderEntry& entry);
    // A step places each group (its pose first, then each child, then its
    // bounds), along with the standalone colliders, in one pass.
    void BeginPlacing(GroupEntry& group);
    void Place(GroupEntry& group, ColliderEntry& child);
    void FinishPlacing(GroupEntry& group);
    void DestroyGroup(GroupEntry& group);
    void DropEmptyGroups();
    void Place(BodyEntry& body);
    // Pushes changed mass, gravity and constraints into the body, or all of them.
    void ApplySettings(BodyEntry& body, bool all);
    void WriteBack(BodyEntry& body);
    void AddToWorld(btRigidBody& body);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PathAabbWorld> world_;
    std::unique_ptr<Filter> filter_;

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in registration order
    std::unordered_map<const BoxCollider*, ColliderEntry*> colliderIndex_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    // Sorted by object. Bodies are few, and every collider's ancestors are
    // looked up at every step: a short sorted array beats hashing there.
    std::vector<std::pair<const GameObject*, BodyEntry*>> bodyByObject_;
    std::uint64_t bodyFilter_ = 0;  // the bits of the objects in bodyByObject_
    std::vector<std::unique_ptr<GroupEntry>> groups_;
    std::uint64_t nextSerial_ = 1;
    LayerMatrix layers_;
    ContactTracker tracker_;
};

}  // namespace engine
