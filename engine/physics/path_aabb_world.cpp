/*
 * Refreshes the broadphase boxes once the scene has placed its objects, choosing for each object
 * between the box of its end pose and one that spans its way. Standalone colliders and groups rely
 * on flags and lists that the scene filled earlier in the same step; dynamic bodies fall through
 * to Bullet's own rule.
 */
#include "engine/physics/path_aabb_world.h"

#include "engine/physics/physics_entries.h"
#include "engine/physics/swept_path.h"

namespace engine {

void PathAabbWorld::updateAabbs() {
    // Bullet widens the boxes it works out itself by this margin, so those entered here get the
    // same.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        btVector3 min;
        btVector3 max;
        if (object->getUserIndex() == kColliderObject) {
            auto& entry = *static_cast<ColliderEntry*>(object->getUserPointer());
            // One that kept its pose did not move at all.
            const bool path = entry.moved && entry.shape && MovesBeyondItsLength(entry);
            if (path) {
                PathAabb(entry, min, max);
                m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), min - threshold, max + threshold,
                                               m_dispatcher1);
            } else if (entry.moved || entry.pathInBroadphase) {
                // A collider now at rest may still have last step's long box entered, which has to
                // shrink back.
                updateSingleAabb(object);
            }
            entry.pathInBroadphase = path;
            continue;
        }
        if (object->getUserIndex() == kGroupObject) {
            const auto& group = *static_cast<const GroupEntry*>(object->getUserPointer());
            if (!group.fast.empty()) {
                // Starts from all children at their end poses, then grows by the ways of the fast
                // ones.
                object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
                for (const ColliderEntry* child : group.fast) {
                    btVector3 childMin;
                    btVector3 childMax;
                    PathAabb(*child, childMin, childMax);
                    min.setMin(childMin);
                    max.setMax(childMax);
                }
                m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), min - threshold, max + threshold,
                                               m_dispatcher1);
                continue;
            }
        }
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
}

}  // namespace engine
