#include "engine/physics/path_aabb_world.h"

#include "engine/physics/physics_entries.h"
#include "engine/physics/swept_path.h"

namespace engine {

void PathAabbWorld::updateAabbs() {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        const auto* entry = object->getUserIndex() == kColliderObject
                                ? static_cast<const ColliderEntry*>(object->getUserPointer())
                                : nullptr;
        if (entry && entry->shape && MovesBeyondItsLength(*entry)) {
            btVector3 min;
            btVector3 max;
            PathAabb(*entry, min, max);
            m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), min - threshold, max + threshold,
                                           m_dispatcher1);
        } else if (m_forceUpdateAllAabbs || object->isActive()) {
            updateSingleAabb(object);
        }
    }
}

}  // namespace engine
