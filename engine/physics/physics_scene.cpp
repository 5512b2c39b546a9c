#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/swept_path.h"

namespace engine {

namespace {

// Floor for each half extent, so a box whose size or scale is zero on an axis still has some
// thickness.
constexpr float kMinimumHalfExtent = 0.0005f;
// Bullet takes a mass of zero for a static object, so a dynamic body's mass is kept at or above
// this.
constexpr float kMinimumMass = 0.0001f;

// Leaves out the scale; Refresh folds it into the half extents and the offset instead.
btTransform PoseOf(const Transform& t) { return btTransform(ToBullet(t.rotation()), ToBullet(t.position())); }

// The collider's place in the frame of an ancestor's pose (with the
// ancestor's scale folded in), from the local placements in between only:
// the same placements give the same bits, however the ancestor moves.
void PlaceUnder(const ColliderEntry& entry, const Transform& ancestor, const Vector3& ancestorScale,
                Vector3& position, Quaternion& rotation) {
    const Transform* t = entry.object->transform();
    position = t->localPosition();
    rotation = t->localRotation();
    // Each turn lifts the place one parent up, stopping short of the ancestor, whose own pose is
    // left out. A position (1, 0, 0) under an unturned parent of scale 2 at (0, 3, 0) becomes (2,
    // 3, 0); an ancestor scale of 2 then makes it (4, 6, 0).
    for (const Transform* up = t->parent(); up && up != &ancestor; up = up->parent()) {
        position = up->localPosition() + up->localRotation() * (up->localScale() * position);
        rotation = up->localRotation() * rotation;
    }
    position *= ancestorScale;
}

// That place as a pose, the box's centre offset applied.
btTransform PoseAt(const Vector3& position, const Quaternion& rotation, const btVector3& offset) {
    // The offset is already scaled but lies along the box's own axes, so it is turned with the box
    // before the position is added.
    const btMatrix3x3 basis(ToBullet(rotation));
    return btTransform(basis, basis * offset + ToBullet(position));
}

// Runs at every step, so it falls back to layer 0 quietly; the warning is given once, in Add.
int ValidLayer(const GameObject& object) { return LayerMatrix::IsValid(object.layer) ? object.layer : 0; }

// Bullet multiplies by these factors: 0 holds an axis, 1 leaves it free. With x and z frozen the
// result is (0, 1, 0).
btVector3 FreeAxes(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(HasConstraint(set, x) ? 0.0f : 1.0f, HasConstraint(set, y) ? 0.0f : 1.0f,
                     HasConstraint(set, z) ? 0.0f : 1.0f);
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
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<PathAabbWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<Filter>(*this)) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Pairs are found once per step, tree against tree, rather than by one
    // query per moved object: far cheaper when a thousand boxes move at once.
    broadphase_->m_deferedcollide = true;
}

// Everything leaves the world while the world still exists. DestroyGroup erases from groups_, so
// the loop takes the last group until none is left.
PhysicsScene::~PhysicsScene() {
    while (!groups_.empty()) DestroyGroup(*groups_.back());
    for (auto& body : bodies_) TearDown(*body);
    for (auto& entry : colliders_) RemoveStandalone(*entry);
}

// ---------------------------------------------------------------- registry

void PhysicsScene::Add(BoxCollider& collider) {
    if (colliderIndex_.contains(&collider)) return;
    GameObject& object = *collider.gameObject();
    if (!LayerMatrix::IsValid(object.layer)) {
        Log::Warning("Physics: '" + object.name + "' is on layer " + std::to_string(object.layer) +
                     ", outside 0 to 31; its collider uses layer 0");
    }
    // The entry starts out marked as changed, so the next Step picks its role and builds its
    // shape.
    auto entry = std::make_unique<ColliderEntry>();
    entry->ref = Ref<BoxCollider>(&collider);
    entry->collider = &collider;
    entry->object = &object;
    entry->serial = nextSerial_++;
    colliderIndex_.emplace(&collider, entry.get());
    // The list owns entries through pointers, so their addresses hold while it grows; the index,
    // the groups and Bullet's user pointers rely on that.
    colliders_.push_back(std::move(entry));
}

void PhysicsScene::Remove(const BoxCollider& collider) {
    auto it = colliderIndex_.find(&collider);
    if (it == colliderIndex_.end()) return;
    ColliderEntry* entry = it->second;
    // The body's shape is or contains this box, so the whole body comes down before the box is
    // freed. The next Step finds it without a Bullet body and builds it from the boxes that
    // remain.
    if (entry->builtIn) TearDown(*entry->builtIn);
    Leave(*entry);
    RemoveStandalone(*entry);
    colliderIndex_.erase(it);
    std::erase_if(colliders_, [entry](const auto& e) { return e.get() == entry; });
}

void PhysicsScene::Add(Rigidbody& rigidbody) {
    GameObject& object = *rigidbody.gameObject();
    // Either the object's own slot or the place where inserting it keeps the list sorted, so one
    // search serves both the check and the insert.
    const auto slot = BodySlot(object);
    if (slot != bodyByObject_.end() && slot->first == &object) {
        if (slot->second->rigidbody != &rigidbody) {
            Log::Warning("Physics: '" + object.name + "' has more than one Rigidbody; only the first is simulated");
        }
        return;
    }
    auto body = std::make_unique<BodyEntry>();
    body->ref = Ref<Rigidbody>(&rigidbody);
    body->rigidbody = &rigidbody;
    body->object = &object;
    bodyByObject_.insert(slot, {&object, body.get()});
    RefilterBodies();
    bodies_.push_back(std::move(body));
}

void PhysicsScene::Remove(const Rigidbody& rigidbody) {
    const auto it = BodySlot(*rigidbody.gameObject());
    // A second Rigidbody on the same object was never registered, so removing it must not take
    // down the first.
    if (it == bodyByObject_.end() || it->first != rigidbody.gameObject() || it->second->rigidbody != &rigidbody) return;
    BodyEntry* body = it->second;
    TearDown(*body);
    // Runs backwards because DestroyGroup erases from the list: whatever moves down has been
    // looked at already.
    for (std::size_t i = groups_.size(); i-- > 0;) {
        if (groups_[i]->body == body) DestroyGroup(*groups_[i]);
    }
    // Colliders hold plain pointers to the body, cleared here before it is freed; the next Step
    // looks up the nearest body that is left.
    for (auto& entry : colliders_) {
        if (entry->attached == body) entry->attached = nullptr;
        if (entry->owner == body) entry->owner = nullptr;
    }
    bodyByObject_.erase(it);
    RefilterBodies();
    std::erase_if(bodies_, [body](const auto& b) { return b.get() == body; });
}

std::vector<std::pair<const GameObject*, BodyEntry*>>::const_iterator PhysicsScene::BodySlot(
    const GameObject& object) const {
    // std::less orders pointers to unrelated objects consistently, which plain < does not promise.
    return std::lower_bound(bodyByObject_.begin(), bodyByObject_.end(), &object,
                            [](const auto& slot, const GameObject* o) { return std::less<>()(slot.first, o); });
}

BodyEntry* PhysicsScene::BodyOn(const GameObject& object) const {
    const auto it = BodySlot(object);
    return it == bodyByObject_.end() || it->first != &object ? nullptr : it->second;
}

std::uint64_t PhysicsScene::FilterBit(const GameObject& object) {
    const auto address = reinterpret_cast<std::uintptr_t>(&object);
    // Folds the address into a bit number from 0 to 63. Address 0x1000 gives 0x100 ^ 4 = 260, and
    // 260 & 63 = 4, so bit 4. Different objects may share a bit.
    return std::uint64_t{1} << ((address >> 4 ^ address >> 10) & 63);
}

void PhysicsScene::RefilterBodies() {
    // Rebuilt from the whole list, since a removed object's bit may still be needed by another
    // that shares it.
    bodyFilter_ = 0;
    for (const auto& [object, body] : bodyByObject_) bodyFilter_ |= FilterBit(*object);
}

BodyEntry* PhysicsScene::AttachedBodyOf(const GameObject& object) const {
    // Walks from the object towards the root and returns the nearest body. A clear bit proves that
    // an object has none and spares the search; a set bit may be another object's, so BodyOn
    // decides. With no bodies the filter is 0 and the walk ends at once.
    for (const Transform* t = object.transform(); t && bodyFilter_ != 0; t = t->parent()) {
        const GameObject& up = *t->gameObject();
        if ((bodyFilter_ & FilterBit(up)) == 0) continue;
        if (BodyEntry* body = BodyOn(up)) return body;
    }
    return nullptr;
}

// ---------------------------------------------------------------- settings

void PhysicsScene::SetIgnored(int a, int b, bool ignore) {
    layers_.SetIgnored(a, b, ignore);
    // Re-adding every object makes the broadphase filter its pairs again.
    for (auto& entry : colliders_) entry->changed = true;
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
    // Bodies come first: this empties their child lists and settles which are dynamic, and the
    // collider pass below relies on both.
    for (auto& body : bodies_) Refresh(*body);
    // A group's colliders are placed as they are read, while their data is at hand.
    for (auto& group : groups_) BeginPlacing(*group);
    for (auto& entry : colliders_) {
        Refresh(*entry);
        if (entry->owner) {
            Leave(*entry);
            RemoveStandalone(*entry);
        } else if (Groupable(*entry)) {
            RemoveStandalone(*entry);
            // A collider whose body, layer and trigger flag are as before stays in its group
            // without a search through the list.
            GroupEntry* in = entry->group;
            GroupEntry& group = in && in->body == entry->attached && in->layer == entry->layer &&
                                        in->trigger == entry->trigger
                                    ? *in
                                    : GroupFor(*entry->attached, entry->layer, entry->trigger);
            if (entry->group != &group || entry->changed) {
                // Leaving comes first because Join may replace the shape, and the compound still
                // points at the old one.
                Leave(*entry);
                Join(group, *entry);
            }
            Place(group, *entry);
        } else {
            Leave(*entry);
        }
    }
    // Dropped only after every collider has its place, so a group emptied and refilled during the
    // pass keeps its object.
    DropEmptyGroups();
    for (auto& group : groups_) FinishPlacing(*group);
    for (auto& body : bodies_) {
        if (!body->dynamic) continue;
        // The lists are compared in order, so a box added or removed rebuilds the body, as does a
        // change to one it kept.
        const bool stale = !body->body || body->children != body->builtChildren ||
                           std::any_of(body->children.begin(), body->children.end(),
                                       [](const ColliderEntry* c) { return c->changed; });
        if (stale) Build(*body);
        Place(*body);
    }
    // Must follow the body pass. A box that has just become a trigger is still in its old body
    // until Build tears that down; replacing its shape earlier would leave the body pointing at a
    // freed one.
    for (auto& entry : colliders_) {
        if (entry->owner || entry->group) continue;
        BeginStep(*entry);
        const bool rebuilt = !entry->standalone || entry->changed;
        if (rebuilt) BuildStandalone(*entry);
        Place(*entry);
        // A new stand-in starts at this step's pose, yet its way there from the last step may be long.
        entry->moved = entry->moved || rebuilt;
    }

    // No substeps and no interpolation: one step of exactly dt.
    world_->stepSimulation(dt, 0, dt);

    for (auto& body : bodies_) {
        if (body->body) WriteBack(*body);
    }
    // Boxes in dynamic bodies get their pose only now, from the simulated body, while the others
    // were posed before the step.
    for (auto& entry : colliders_) {
        if (entry->builtIn) {
            BeginStep(*entry);
            entry->world = entry->builtIn->body->getWorldTransform() *
                           btTransform(btQuaternion::getIdentity(), entry->offset);
        }
    }
    return tracker_.Collect(*this);
}

void PhysicsScene::Refresh(BodyEntry& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    body.children.clear();
    const int layer = ValidLayer(*body.object);
    const bool dynamic = !rigidbody.isKinematic;
    // Compared with the last step's values before they are overwritten below. If the body is still
    // dynamic, Step finds no Bullet body and builds a new one.
    if (dynamic != body.dynamic || layer != body.layer) TearDown(body);
    if (!dynamic) {
        if (body.dynamic) rigidbody.velocity_ = Vector3(0.0f);
        // Forces are dropped at each step while kinematic, so they do not pile up and act at once
        // when the body turns dynamic.
        rigidbody.pendingForce_ = Vector3(0.0f);
        rigidbody.velocitySet_ = false;
    }
    body.dynamic = dynamic;
    body.layer = layer;
}

void PhysicsScene::Refresh(ColliderEntry& entry) {
    const BoxCollider& collider = *entry.collider;
    const Transform& transform = *entry.object->transform();
    const Vector3 scale = transform.lossyScale();
    // The absolute value keeps a mirroring scale from giving negative extents. Size (2, 1, 0) with
    // scale (-1, 3, 1) gives (1, 1.5, 0.0005).
    const Vector3 half = glm::max(glm::abs(collider.size * scale) * 0.5f, Vector3(kMinimumHalfExtent));
    const btVector3 halfExtents = ToBullet(half);
    const btVector3 offset = ToBullet(collider.center * scale);
    const int layer = ValidLayer(*entry.object);
    // The nearest body up the hierarchy; on the collider's own object, it is the object's own.
    BodyEntry* attached = AttachedBodyOf(*entry.object);
    // Only a solid box on the very object of a dynamic body is simulated in it. A trigger there,
    // or a box on a child object, is attached for the event rules but has no owner.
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
    // Filled in registration order at each step, so an unchanged set compares equal to
    // builtChildren.
    if (owner) owner->children.push_back(&entry);
}

void PhysicsScene::AddToWorld(btRigidBody& body) {
    // With a filter callback set, Bullet's pair cache asks that instead of comparing this group
    // and mask.
    world_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Sleeping objects skip collision tests; the scene decides what moves.
    body.forceActivationState(DISABLE_DEACTIVATION);
}

std::unique_ptr<btRigidBody> PhysicsScene::AddKinematic(btCollisionShape& shape, bool trigger, void* owner,
                                                       SimKind kind, const btTransform& pose) {
    // Mass 0 and no motion state: Bullet does not move the object, and its pose changes only
    // through setWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
    auto object = std::make_unique<btRigidBody>(info);
    int flags = object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
    // A trigger still yields contacts to read, but pushes nothing.
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserPointer(owner);
    object->setUserIndex(kind);
    // Both poses, so the first step sees no motion (Bullet derives kinematic velocity from them).
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    AddToWorld(*object);
    return object;
}

void PhysicsScene::BuildStandalone(ColliderEntry& entry) {
    // The old object points at the old shape, so it has to go before the shape is replaced.
    RemoveStandalone(entry);
    entry.shape = std::make_unique<btBoxShape>(entry.halfExtents);
    entry.world = PoseOf(*entry.object->transform()) * btTransform(btQuaternion::getIdentity(), entry.offset);
    entry.standalone = AddKinematic(*entry.shape, entry.trigger, &entry, kColliderObject, entry.world);
    entry.changed = false;
}

void PhysicsScene::RemoveStandalone(ColliderEntry& entry) {
    if (!entry.standalone) return;
    world_->removeRigidBody(entry.standalone.get());
    entry.standalone.reset();
}

void PhysicsScene::Place(ColliderEntry& entry) {
    const btTransform pose =
        PoseOf(*entry.object->transform()) * btTransform(btQuaternion::getIdentity(), entry.offset);
    // An exact comparison: a collider at rest yields the same pose again and skips both this
    // update and the one of its broadphase box.
    entry.moved = !(pose == entry.world);
    if (!entry.moved) return;
    entry.world = pose;
    entry.standalone->setWorldTransform(pose);
}

// ---------------------------------------------------------------- groups

bool PhysicsScene::Groupable(const ColliderEntry& entry) {
    // Boxes on the kinematic body's own object, and those below a dynamic body, stay standalone.
    return entry.attached && !entry.attached->dynamic && !entry.owner && entry.attached->object != entry.object;
}

GroupEntry& PhysicsScene::GroupFor(BodyEntry& body, int layer, bool trigger) {
    for (auto& group : groups_) {
        if (group->body == &body && group->layer == layer && group->trigger == trigger) return *group;
    }
    auto group = std::make_unique<GroupEntry>();
    group->body = &body;
    group->layer = layer;
    group->trigger = trigger;
    // BeginPlacing has already run for this step, so a new group reads pose and scale itself. Its
    // shift stays at the huge default.
    group->pose = PoseOf(*body.object->transform());
    group->scale = body.object->transform()->lossyScale();
    group->unturned = group->pose.getBasis() == btMatrix3x3::getIdentity();
    groups_.push_back(std::move(group));
    return *groups_.back();
}

void PhysicsScene::Join(GroupEntry& group, ColliderEntry& entry) {
    if (entry.changed || !entry.shape) entry.shape = std::make_unique<btBoxShape>(entry.halfExtents);
    entry.changed = false;
    const Transform& bodyTransform = *group.body->object->transform();
    // Stores the place as built, so the Place that follows in the same step finds no difference.
    PlaceUnder(entry, bodyTransform, group.scale, entry.placedPosition, entry.placedRotation);
    entry.local = PoseAt(entry.placedPosition, entry.placedRotation, entry.offset);
    group.compound.addChildShape(entry.local, entry.shape.get());
    entry.placedLastStep = false;
    entry.group = &group;
    // Both lists append, so this is also the child's index in the compound.
    entry.groupIndex = static_cast<int>(group.children.size());
    group.children.push_back(&entry);
    if (group.object) return;
    // Made with its first child, so its first box in the broadphase is a real one.
    group.object = AddKinematic(group.compound, group.trigger, &group, kGroupObject, group.pose);
}

void PhysicsScene::Leave(ColliderEntry& entry) {
    GroupEntry* group = entry.group;
    if (!group) return;
    const auto index = static_cast<std::size_t>(entry.groupIndex);
    // The compound moves its last child into the freed place; so do the children.
    group->compound.removeChildShapeByIndex(entry.groupIndex);
    // With A, B, C, D and B leaving from index 1, the list becomes A, D, C and D takes index 1.
    // When the last child leaves, it is moved onto itself and then dropped.
    group->children[index] = group->children.back();
    group->children[index]->groupIndex = entry.groupIndex;
    group->children.pop_back();
    std::erase(group->fast, &entry);
    entry.group = nullptr;
    entry.groupIndex = -1;
}

void PhysicsScene::BeginPlacing(GroupEntry& group) {
    const Transform& bodyTransform = *group.body->object->transform();
    const btTransform last = group.pose;
    group.pose = PoseOf(bodyTransform);
    // A pure move from (0, 0, 0) to (3, 4, 0) gives 5. After a turn, children far from the origin
    // move farther than the origin does, so no single distance would cover them.
    group.shift = group.pose.getBasis() == last.getBasis() ? (group.pose.getOrigin() - last.getOrigin()).length()
                                                           : BT_LARGE_FLOAT;
    group.scale = bodyTransform.lossyScale();
    group.unturned = group.pose.getBasis() == btMatrix3x3::getIdentity();
    if (!(group.pose == group.object->getWorldTransform())) group.object->setWorldTransform(group.pose);
    group.fast.clear();
    group.reshaped = false;
}

void PhysicsScene::BeginStep(ColliderEntry& entry) {
    // Has to run once per step, before world is overwritten. The first step has no earlier pose to
    // keep, so hasPrevious turns true at the second.
    if (entry.stepped) {
        entry.previous = entry.world;
        entry.hasPrevious = true;
    }
    entry.stepped = true;
}

void PhysicsScene::Place(GroupEntry& group, ColliderEntry& child) {
    BeginStep(child);
    Vector3 position;
    Quaternion rotation;
    PlaceUnder(child, *group.body->object->transform(), group.scale, position, rotation);
    // A child that kept its place in a group that only shifted moved by the
    // shift; well under half its shortest side, it needs no sweep (see
    // swept_path.h), and the exact test is spared.
    bool slow = child.placedLastStep && group.shift < child.halfExtents[child.halfExtents.minAxis()] * 0.5f;
    // Set only after it was read above, so a child new to the group takes the exact test. With
    // half extents (0.5, 0.2, 1) the limit is 0.2 * 0.5 = 0.1: a shift of 0.05 is slow, one of
    // 0.15 is not.
    child.placedLastStep = true;
    // Exact comparison works because PlaceUnder repeats the same bits for the same local
    // placements and body scale.
    if (position != child.placedPosition || rotation != child.placedRotation) {
        slow = false;
        child.placedPosition = position;
        child.placedRotation = rotation;
        child.local = PoseAt(position, rotation, child.offset);
        // The false leaves the compound's own box out of date, so that many moved children cost
        // one recalculation in FinishPlacing, not one each.
        group.compound.updateChildTransform(child.groupIndex, child.local, false);
        group.reshaped = true;
    }
    // As Bullet places the child; a body that is not turned only shifts it.
    child.world = group.unturned ? btTransform(child.local.getBasis(), child.local.getOrigin() + group.pose.getOrigin())
                                 : group.pose * child.local;
    if (!slow && MovesBeyondItsLength(child)) group.fast.push_back(&child);
}

void PhysicsScene::FinishPlacing(GroupEntry& group) {
    // Has to come before the world step, which takes the group's broadphase box from the compound.
    if (group.reshaped) group.compound.recalculateLocalAabb();
}

void PhysicsScene::DestroyGroup(GroupEntry& group) {
    // Children keep their shapes and lose only the link, so a later Step can give them a new
    // place.
    for (ColliderEntry* child : group.children) {
        child->group = nullptr;
        child->groupIndex = -1;
    }
    // The object leaves the world before the erase frees it along with its compound; the reference
    // is dead after that.
    if (group.object) world_->removeRigidBody(group.object.get());
    std::erase_if(groups_, [&group](const auto& g) { return g.get() == &group; });
}

void PhysicsScene::DropEmptyGroups() {
    for (std::size_t i = groups_.size(); i-- > 0;) {
        if (groups_[i]->children.empty()) DestroyGroup(*groups_[i]);
    }
}

void PhysicsScene::Build(BodyEntry& body) {
    // Marks the boxes of the previous build as changed, so they get fresh shapes below.
    TearDown(body);
    btScalar smallest = BT_LARGE_FLOAT;
    for (ColliderEntry* child : body.children) {
        if (child->changed || !child->shape) child->shape = std::make_unique<btBoxShape>(child->halfExtents);
        child->changed = false;
        child->builtIn = &body;
        smallest = std::min(smallest, child->halfExtents[child->halfExtents.minAxis()]);
    }
    body.builtChildren = body.children;
    // A box with an offset needs the compound even when alone, as only a child shape can sit away
    // from the body's origin.
    if (body.children.size() == 1 && body.children.front()->offset.isZero()) {
        body.shape = body.children.front()->shape.get();
    } else {
        body.compound = std::make_unique<btCompoundShape>(false);
        for (ColliderEntry* child : body.children) {
            body.compound->addChildShape(btTransform(btQuaternion::getIdentity(), child->offset), child->shape.get());
        }
        body.shape = body.compound.get();
    }

    // A placeholder mass above zero, so that Bullet adds the body as a dynamic one; ApplySettings
    // sets the real mass.
    btRigidBody::btRigidBodyConstructionInfo info(kMinimumMass, nullptr, body.shape);
    body.body = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *body.body;
    rigid.setUserPointer(&body);
    rigid.setUserIndex(kBodyObject);
    const Transform& transform = *body.object->transform();
    const btTransform pose = PoseOf(transform);
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    if (!body.children.empty()) {
        // Bullet sweeps a sphere once a step's motion exceeds the threshold. Half extents (0.5,
        // 0.25, 1) give a threshold of 0.25 and a radius of 0.125, which fits inside the box.
        rigid.setCcdMotionThreshold(smallest);
        rigid.setCcdSweptSphereRadius(smallest * 0.5f);
    }
    AddToWorld(rigid);
    // Comes after the add, which hands the world's gravity to the body and would undo a useGravity
    // of false.
    ApplySettings(body, true);
    // Carries the velocity over a rebuild; the linear factor was set just above, so frozen axes
    // start at rest.
    rigid.setLinearVelocity(ToBullet(body.rigidbody->velocity_) * rigid.getLinearFactor());
    body.writtenPosition = transform.position();
    body.writtenRotation = transform.rotation();
}

void PhysicsScene::TearDown(BodyEntry& body) {
    // The body leaves the world first, then it is freed, and only then the compound it pointed at.
    if (body.body) world_->removeRigidBody(body.body.get());
    body.body.reset();
    body.compound.reset();
    body.shape = nullptr;
    for (ColliderEntry* child : body.builtChildren) {
        child->builtIn = nullptr;
        child->changed = true;
    }
    body.builtChildren.clear();
}

void PhysicsScene::ApplySettings(BodyEntry& body, bool all) {
    const Rigidbody& settings = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    const float mass = std::max(settings.mass, kMinimumMass);
    if (all || mass != body.builtMass) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // Without boxes the inertia stays zero, which Bullet takes as a body that contacts and
        // torques cannot turn.
        if (!body.builtChildren.empty()) body.shape->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        rigid.updateInertiaTensor();
        body.builtMass = mass;
    }
    if (all || settings.useGravity != body.builtGravity) {
        // Without the flag the world would hand its gravity back to the body.
        if (settings.useGravity) {
            rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(world_->getGravity());
        } else {
            rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
        body.builtGravity = settings.useGravity;
    }
    if (all || settings.constraints != body.builtConstraints) {
        using C = RigidbodyConstraints;
        const btVector3 linear = FreeAxes(settings.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
        const btVector3 angular = FreeAxes(settings.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
        rigid.setLinearFactor(linear);
        rigid.setAngularFactor(angular);
        // The factors act on later impulses only, so speed already held along a frozen axis is
        // removed here: (3, 2, 1) with x frozen becomes (0, 2, 1).
        rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
        rigid.setAngularVelocity(rigid.getAngularVelocity() * angular);
        body.builtConstraints = settings.constraints;
    }
}

void PhysicsScene::Place(BodyEntry& body) {
    Rigidbody& settings = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    const Transform& transform = *body.object->transform();
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    // Moved by a tween, a script or a moving parent since the last write-back.
    if (position != body.writtenPosition || rotation != body.writtenRotation) {
        const btTransform pose(ToBullet(rotation), ToBullet(position));
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
    }
    // Runs before the velocity is set, so that a constraint changed since the last step already
    // limits it.
    ApplySettings(body, false);
    if (settings.velocitySet_) rigid.setLinearVelocity(ToBullet(settings.velocity_) * rigid.getLinearFactor());
    settings.velocitySet_ = false;
    // Bullet clears applied forces after the step and the pending sum is reset below, so each
    // force acts for one step.
    if (settings.pendingForce_ != Vector3(0.0f)) rigid.applyCentralForce(ToBullet(settings.pendingForce_));
    settings.pendingForce_ = Vector3(0.0f);
}

void PhysicsScene::WriteBack(BodyEntry& body) {
    const btTransform& pose = body.body->getWorldTransform();
    Transform& transform = *body.object->transform();
    transform.SetPosition(FromBullet(pose.getOrigin()));
    transform.SetRotation(FromBullet(pose.getRotation()));
    // Read back rather than copied from pose, so rounding in the setters is not taken for a move
    // at the next Place.
    body.writtenPosition = transform.position();
    body.writtenRotation = transform.rotation();
    body.rigidbody->velocity_ = FromBullet(body.body->getLinearVelocity());
}

}  // namespace engine
