#include "engine/physics/physics_scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_objects.h"
#include "engine/physics/swept_path.h"

namespace engine {

namespace {

constexpr float kMinimumHalfExtent = 0.0005f;

// Bullet's pools of contact records and pair algorithms are written through
// whole when they are made, so each costs its full size in resident memory
// from the first frame (4,096 of each by default: 4.4 MB). The shipped levels
// and the crowd benchmarks hold at most about 330 touching pairs at once, so
// 1,024 leaves room three times over; past it Bullet allocates further
// records one by one, which stays correct.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

// Pairs form only between objects that the rules let meet, so kinematic and
// static stand-ins pair with each other too (Bullet's default filter would
// keep them apart).
struct PhysicsScene::Filter : btOverlapFilterCallback {
    explicit Filter(const PhysicsScene& owner) : scene(owner) {}
    // Both proxies lead back to their entries through the user pointer and index, so an object
    // needs both set before pairs can form with it.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto& a = *static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(p1->m_clientObject);
        return scene.Meet(scene.InfoOf(a), scene.InfoOf(b));
    }
    const PhysicsScene& scene;
};

PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<PathAabbWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<Filter>(*this)),
      bodies_(*world_),
      groups_(*world_) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Pairs are found once per step, tree against tree, rather than by one
    // query per moved object: far cheaper when a thousand boxes move at once.
    broadphase_->m_deferedcollide = true;
}

PhysicsScene::~PhysicsScene() {
    groups_.DestroyAll();
    for (const auto& body : registry_.bodies()) bodies_.TearDown(*body);
    for (const auto& entry : registry_.colliders()) RemoveStandalone(*entry);
}

// ---------------------------------------------------------------- registration

void PhysicsScene::Add(BoxCollider& collider) { registry_.Add(collider); }

void PhysicsScene::Remove(const BoxCollider& collider) {
    ColliderEntry* entry = registry_.Find(collider);
    if (!entry) return;
    if (entry->builtIn) bodies_.TearDown(*entry->builtIn);
    KinematicGroups::Leave(*entry);
    RemoveStandalone(*entry);
    registry_.Erase(*entry);
}

void PhysicsScene::Add(Rigidbody& rigidbody) { registry_.Add(rigidbody); }

void PhysicsScene::Remove(const Rigidbody& rigidbody) {
    BodyEntry* body = registry_.Find(rigidbody);
    if (!body) return;
    bodies_.TearDown(*body);
    groups_.DestroyGroupsOf(*body);
    registry_.Erase(*body);
}

// ---------------------------------------------------------------- settings

void PhysicsScene::SetIgnored(int a, int b, bool ignore) {
    layers_.SetIgnored(a, b, ignore);
    // Re-adding every object makes the broadphase filter its pairs again.
    for (const auto& entry : registry_.colliders()) entry->changed = true;
}

Vector3 PhysicsScene::gravity() const { return FromBullet(world_->getGravity()); }

// Bullet passes the new value on to its dynamic bodies, except those flagged
// BT_DISABLE_WORLD_GRAVITY, which keep their zero.
void PhysicsScene::SetGravity(const Vector3& gravity) { world_->setGravity(ToBullet(gravity)); }

// ---------------------------------------------------------------- rules

SimInfo PhysicsScene::InfoOf(const ColliderEntry& entry) {
    return {entry.object, entry.layer, entry.trigger, entry.attached};
}

SimInfo PhysicsScene::InfoOf(const btCollisionObject& object) const {
    // A dynamic body answers for all its boxes. Refresh admits only solid ones, hence the false
    // for trigger, and the body counts as attached to itself.
    if (object.getUserIndex() == kBodyObject) {
        const auto& body = *static_cast<const BodyEntry*>(object.getUserPointer());
        return {body.object, body.layer, false, &body};
    }
    if (object.getUserIndex() == kGroupObject) {
        const auto& group = *static_cast<const GroupEntry*>(object.getUserPointer());
        return {group.body->object, group.layer, group.trigger, group.body};
    }
    return InfoOf(*static_cast<const ColliderEntry*>(object.getUserPointer()));
}

ColliderEntry* PhysicsScene::EntryOf(const btCollisionObject& object, int child) {
    if (object.getUserIndex() == kColliderObject) return static_cast<ColliderEntry*>(object.getUserPointer());
    const auto& children = object.getUserIndex() == kGroupObject
                               ? static_cast<const GroupEntry*>(object.getUserPointer())->children
                               : static_cast<const BodyEntry*>(object.getUserPointer())->builtChildren;
    // A child index from a compound matches the list's order. A lone box that is the body's shape
    // itself has no such index, so its single entry is returned; with several boxes and no valid
    // index the result is null.
    if (child >= 0 && child < static_cast<int>(children.size())) return children[static_cast<std::size_t>(child)];
    return children.size() == 1 ? children.front() : nullptr;
}

bool PhysicsScene::IsDynamicBody(const btCollisionObject& object) { return object.getUserIndex() == kBodyObject; }

bool PhysicsScene::Meet(const SimInfo& a, const SimInfo& b) const {
    // The outcome is the same with a and b exchanged. The first two tests keep an object from
    // meeting itself and the parts of one body from meeting each other, even when one of them is a
    // trigger.
    if (a.object == b.object) return false;
    if (a.attached && a.attached == b.attached) return false;
    if (layers_.Ignored(a.layer, b.layer)) return false;
    // Two solid colliders without a body between them would report nothing.
    return a.trigger || b.trigger || a.attached || b.attached;
}

// ---------------------------------------------------------------- step

std::vector<PairEvent> PhysicsScene::Step(float dt) {
    const auto& bodies = registry_.bodies();
    const auto& colliders = registry_.colliders();
    for (const auto& body : bodies) bodies_.Refresh(*body);
    // A group's colliders are placed as they are read, while their data is at hand.
    groups_.BeginPlacing();
    for (const auto& entry : colliders) {
        Refresh(*entry);
        if (entry->owner) {
            KinematicGroups::Leave(*entry);
            RemoveStandalone(*entry);
        } else if (KinematicGroups::Groupable(*entry)) {
            RemoveStandalone(*entry);
            groups_.Place(*entry);
        } else {
            KinematicGroups::Leave(*entry);
        }
    }
    groups_.FinishPlacing();
    for (const auto& body : bodies) {
        if (!body->dynamic) continue;
        const bool stale = !body->body || body->children != body->builtChildren ||
                           std::any_of(body->children.begin(), body->children.end(),
                                       [](const ColliderEntry* c) { return c->changed; });
        if (stale) bodies_.Build(*body);
        bodies_.Place(*body);
    }
    for (const auto& entry : colliders) {
        if (entry->owner || entry->group) continue;
        entry->BeginStep();
        const bool rebuilt = !entry->standalone || entry->changed;
        if (rebuilt) BuildStandalone(*entry);
        PlaceStandalone(*entry);
        // A new stand-in starts at this step's pose, yet its way there from the last step may be long.
        const bool keptPose = !entry->moved && !rebuilt;
        entry->stillForTwoSteps = keptPose && entry->stillLastStep;
        entry->stillLastStep = keptPose;
        entry->moved = entry->moved || rebuilt;
        entry->sweeps = false;
        if (entry->moved) FindSweep(*entry);
    }

    // No substeps and no interpolation: one step of exactly dt.
    world_->stepSimulation(dt, 0, dt);

    for (const auto& body : bodies) {
        if (body->body) bodies_.WriteBack(*body);
    }
    for (const auto& entry : colliders) {
        if (entry->builtIn) {
            entry->BeginStep();
            entry->world = entry->builtIn->body->getWorldTransform() *
                           btTransform(btQuaternion::getIdentity(), entry->offset);
        }
    }
    return tracker_.Collect(*this);
}

void PhysicsScene::Refresh(ColliderEntry& entry) {
    const BoxCollider& collider = *entry.collider;
    const Transform& transform = *entry.object->transform();
    const Vector3 scale = transform.lossyScale();
    const Vector3 half = glm::max(glm::abs(collider.size * scale) * 0.5f, Vector3(kMinimumHalfExtent));
    const btVector3 halfExtents = ToBullet(half);
    const btVector3 offset = ToBullet(collider.center * scale);
    const int layer = LayerMatrix::UsedLayer(entry.object->layer);
    // The nearest body up the hierarchy; on the collider's own object, it is the object's own.
    // A body found on the object itself last step still is (erasing a body clears the links
    // to it), and nothing up the hierarchy can come nearer, so only other colliders look.
    BodyEntry* attached = entry.attached && entry.attached->object == entry.object
                              ? entry.attached
                              : registry_.AttachedBodyOf(*entry.object);
    BodyEntry* own = attached && attached->object == entry.object ? attached : nullptr;
    BodyEntry* owner = own && own->dynamic && !collider.isTrigger ? own : nullptr;

    if (halfExtents != entry.halfExtents || offset != entry.offset || collider.isTrigger != entry.trigger ||
        layer != entry.layer || owner != entry.owner) {
        entry.changed = true;
    }
    entry.halfExtents = halfExtents;
    entry.offset = offset;
    entry.trigger = collider.isTrigger;
    entry.layer = layer;
    entry.owner = owner;
    entry.attached = attached;
    if (owner) owner->children.push_back(&entry);
}

// ---------------------------------------------------------------- standalone colliders

void PhysicsScene::BuildStandalone(ColliderEntry& entry) {
    RemoveStandalone(entry);
    entry.shape = std::make_unique<btBoxShape>(entry.halfExtents);
    entry.world = StandalonePose(entry);
    entry.standalone = AddKinematic(*world_, *entry.shape, entry.trigger, &entry, kColliderObject, entry.world);
    entry.changed = false;
}

void PhysicsScene::RemoveStandalone(ColliderEntry& entry) {
    if (!entry.standalone) return;
    world_->removeRigidBody(entry.standalone.get());
    entry.standalone.reset();
}

btTransform PhysicsScene::StandalonePose(const ColliderEntry& entry) {
    btTransform pose = PoseOf(*entry.object->transform());
    // Most boxes sit on their object's origin: their pose is the object's, with no product to work out.
    if (!entry.offset.isZero()) pose *= btTransform(btQuaternion::getIdentity(), entry.offset);
    return pose;
}

void PhysicsScene::PlaceStandalone(ColliderEntry& entry) {
    const btTransform pose = StandalonePose(entry);
    entry.moved = !(pose == entry.world);
    if (!entry.moved) return;
    entry.world = pose;
    entry.standalone->setWorldTransform(pose);
}

}  // namespace engine
