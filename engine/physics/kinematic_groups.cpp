#include "engine/physics/kinematic_groups.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_objects.h"
#include "engine/physics/swept_path.h"

namespace engine {

namespace {

// The collider's place in the frame of an ancestor's pose (with the
// ancestor's scale folded in), from the local placements in between only:
// the same placements give the same bits, however the ancestor moves.
void PlaceUnder(const ColliderEntry& entry, const Transform& ancestor, const Vector3& ancestorScale,
                Vector3& position, Quaternion& rotation) {
    const Transform* t = entry.object->transform();
    position = t->localPosition();
    rotation = t->localRotation();
    for (const Transform* up = t->parent(); up && up != &ancestor; up = up->parent()) {
        position = up->localPosition() + up->localRotation() * (up->localScale() * position);
        rotation = up->localRotation() * rotation;
    }
    position *= ancestorScale;
}

// That place as a pose, the box's centre offset applied.
btTransform PoseAt(const Vector3& position, const Quaternion& rotation, const btVector3& offset) {
    const btMatrix3x3 basis(ToBullet(rotation));
    return btTransform(basis, basis * offset + ToBullet(position));
}

}  // namespace

KinematicGroups::KinematicGroups(btDynamicsWorld& world) : world_(world) {}

KinematicGroups::~KinematicGroups() { DestroyAll(); }

void KinematicGroups::BeginPlacing() {
    for (auto& entry : groups_) {
        GroupEntry& group = *entry;
        const Transform& bodyTransform = *group.body->object->transform();
        const btTransform last = group.pose;
        group.pose = PoseOf(bodyTransform);
        group.shift = group.pose.getBasis() == last.getBasis() ? (group.pose.getOrigin() - last.getOrigin()).length()
                                                               : BT_LARGE_FLOAT;
        group.scale = bodyTransform.lossyScale();
        group.unturned = group.pose.getBasis() == btMatrix3x3::getIdentity();
        if (!(group.pose == group.object->getWorldTransform())) group.object->setWorldTransform(group.pose);
        group.fast.clear();
        group.reshaped = false;
    }
}

void KinematicGroups::Place(ColliderEntry& entry) {
    GroupEntry* in = entry.group;
    GroupEntry& group = in && in->body == entry.attached && in->layer == entry.layer && in->trigger == entry.trigger
                            ? *in
                            : GroupFor(*entry.attached, entry.layer, entry.trigger);
    if (entry.group != &group || entry.changed) {
        Leave(entry);
        Join(group, entry);
    }
    Place(group, entry);
}

void KinematicGroups::FinishPlacing() {
    for (std::size_t i = groups_.size(); i-- > 0;) {
        if (groups_[i]->children.empty()) Destroy(*groups_[i]);
    }
    for (auto& group : groups_) {
        if (group->reshaped) group->compound.recalculateLocalAabb();
    }
}

GroupEntry& KinematicGroups::GroupFor(BodyEntry& body, int layer, bool trigger) {
    for (auto& group : groups_) {
        if (group->body == &body && group->layer == layer && group->trigger == trigger) return *group;
    }
    auto group = std::make_unique<GroupEntry>();
    group->body = &body;
    group->layer = layer;
    group->trigger = trigger;
    group->pose = PoseOf(*body.object->transform());
    group->scale = body.object->transform()->lossyScale();
    group->unturned = group->pose.getBasis() == btMatrix3x3::getIdentity();
    groups_.push_back(std::move(group));
    return *groups_.back();
}

void KinematicGroups::Join(GroupEntry& group, ColliderEntry& entry) {
    if (entry.changed || !entry.shape) entry.shape = std::make_unique<btBoxShape>(entry.halfExtents);
    entry.changed = false;
    const Transform& bodyTransform = *group.body->object->transform();
    PlaceUnder(entry, bodyTransform, group.scale, entry.placedPosition, entry.placedRotation);
    entry.local = PoseAt(entry.placedPosition, entry.placedRotation, entry.offset);
    group.compound.addChildShape(entry.local, entry.shape.get());
    entry.placedLastStep = false;
    entry.group = &group;
    entry.groupIndex = static_cast<int>(group.children.size());
    group.children.push_back(&entry);
    if (group.object) return;
    // Made with its first child, so its first box in the broadphase is a real one.
    group.object = AddKinematic(world_, group.compound, group.trigger, &group, kGroupObject, group.pose);
}

void KinematicGroups::LeaveGroup(ColliderEntry& entry) {
    GroupEntry* group = entry.group;
    const auto index = static_cast<std::size_t>(entry.groupIndex);
    // The compound moves its last child into the freed place; so do the children.
    group->compound.removeChildShapeByIndex(entry.groupIndex);
    group->children[index] = group->children.back();
    group->children[index]->groupIndex = entry.groupIndex;
    group->children.pop_back();
    std::erase(group->fast, &entry);
    entry.group = nullptr;
    entry.groupIndex = -1;
}

void KinematicGroups::Place(GroupEntry& group, ColliderEntry& child) {
    child.BeginStep();
    Vector3 position;
    Quaternion rotation;
    PlaceUnder(child, *group.body->object->transform(), group.scale, position, rotation);
    // A child that kept its place in a group that only shifted moved by the
    // shift; well under half its shortest side, it needs no sweep (see
    // swept_path.h), and the exact test is spared.
    bool slow = child.placedLastStep && group.shift < child.halfExtents[child.halfExtents.minAxis()] * 0.5f;
    child.placedLastStep = true;
    if (position != child.placedPosition || rotation != child.placedRotation) {
        slow = false;
        child.placedPosition = position;
        child.placedRotation = rotation;
        child.local = PoseAt(position, rotation, child.offset);
        group.compound.updateChildTransform(child.groupIndex, child.local, false);
        group.reshaped = true;
    }
    // As Bullet places the child; a body that is not turned only shifts it.
    child.world = group.unturned ? btTransform(child.local.getBasis(), child.local.getOrigin() + group.pose.getOrigin())
                                 : group.pose * child.local;
    child.sweeps = false;
    if (!slow) FindSweep(child);
    if (child.sweeps) group.fast.push_back(&child);
}

void KinematicGroups::DestroyGroupsOf(const BodyEntry& body) {
    for (std::size_t i = groups_.size(); i-- > 0;) {
        if (groups_[i]->body == &body) Destroy(*groups_[i]);
    }
}

void KinematicGroups::DestroyAll() {
    while (!groups_.empty()) Destroy(*groups_.back());
}

void KinematicGroups::Destroy(GroupEntry& group) {
    for (ColliderEntry* child : group.children) {
        child->group = nullptr;
        child->groupIndex = -1;
    }
    if (group.object) world_.removeRigidBody(group.object.get());
    std::erase_if(groups_, [&group](const auto& g) { return g.get() == &group; });
}

}  // namespace engine
