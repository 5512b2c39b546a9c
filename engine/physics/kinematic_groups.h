#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/physics_entries.h"

namespace engine {

// The colliders on the descendants of each kinematic body, one group per
// body, layer and trigger flag (see GroupEntry), placed at each step: the
// group takes its body's pose, each child its place under the body, and a
// group whose children moved refits its bounds. A child that moves farther
// than its own length in the step is listed in the group's `fast` for the
// contact tracker's sweep.
class KinematicGroups {
public:
    explicit KinematicGroups(btDynamicsWorld& world);
    ~KinematicGroups();
    KinematicGroups(const KinematicGroups&) = delete;
    KinematicGroups& operator=(const KinematicGroups&) = delete;

    // A collider on a descendant of a kinematic body, simulated in that body's group.
    static bool Groupable(const ColliderEntry& entry) {
        return entry.attached && !entry.attached->dynamic && !entry.owner && entry.attached->object != entry.object;
    }

    // A step places every group in one pass: BeginPlacing, then Place for
    // each groupable collider, then FinishPlacing.
    void BeginPlacing();
    // Puts the collider in its body's group for its layer and trigger flag
    // (joining anew when the group or its shape changed) and places it there.
    void Place(ColliderEntry& entry);
    // Drops the groups left empty and refits those whose children moved.
    void FinishPlacing();

    // Takes the collider out of its group, if it is in one. (Asked of every
    // collider at every step, so the common answer, none, is inline.)
    static void Leave(ColliderEntry& entry) {
        if (entry.group) LeaveGroup(entry);
    }
    void DestroyGroupsOf(const BodyEntry& body);
    void DestroyAll();

private:
    static void LeaveGroup(ColliderEntry& entry);
    GroupEntry& GroupFor(BodyEntry& body, int layer, bool trigger);
    void Join(GroupEntry& group, ColliderEntry& entry);
    void Place(GroupEntry& group, ColliderEntry& child);
    void Destroy(GroupEntry& group);

    btDynamicsWorld& world_;
    std::vector<std::unique_ptr<GroupEntry>> groups_;
};

}  // namespace engine
