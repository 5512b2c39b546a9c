#include "engine/physics/swept_path.h"

#include "engine/physics/physics_entries.h"

namespace engine {

namespace {
constexpr btScalar kSweepBeyond = 0.75f;
}  // namespace

bool MovesBeyondItsLength(const ColliderEntry& entry) {
    if (!entry.hasPrevious) return false;
    const btVector3 motion = entry.world.getOrigin() - entry.previous.getOrigin();
    const btScalar distance = motion.length();
    if (distance <= SIMD_EPSILON) return false;
    const btVector3 direction = motion / distance;
    const btMatrix3x3& basis = entry.world.getBasis();
    btScalar length = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        length += 2.0f * entry.halfExtents[axis] * btFabs(basis.getColumn(axis).dot(direction));
    }
    return distance > kSweepBeyond * length;
}

void PathAabb(const ColliderEntry& entry, btVector3& min, btVector3& max) {
    if (entry.previous.getBasis() == entry.world.getBasis()) {
        // A box that did not turn stays within the boxes of its two poses.
        btVector3 endMin;
        btVector3 endMax;
        entry.shape->getAabb(entry.previous, min, max);
        entry.shape->getAabb(entry.world, endMin, endMax);
        min.setMin(endMin);
        max.setMax(endMax);
        return;
    }
    // As Bullet's own sweep bounds it: the turn between the poses included.
    btVector3 linear;
    btVector3 angular;
    btTransformUtil::calculateVelocity(entry.previous, entry.world, 1.0f, linear, angular);
    entry.shape->calculateTemporalAabb(entry.previous, linear, angular, 1.0f, min, max);
}

}  // namespace engine
