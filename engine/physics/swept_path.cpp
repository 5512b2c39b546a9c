#include "engine/physics/swept_path.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_entries.h"

namespace engine {

namespace {
constexpr btScalar kSweepBeyond = 0.75f;
}  // namespace

bool MovesBeyondItsLength(const ColliderEntry& entry) {
    if (!entry.hasPrevious) return false;
    const btVector3 motion = entry.world.getOrigin() - entry.previous.getOrigin();
    // The box is at least its narrowest width long along any way (its length
    // below sums the widths, each weighted by the cosine of its axis to the way,
    // and those cosines sum to 1 or more); a step well within that is not swept,
    // with no root to take. The small margin keeps rounding on the safe side.
    const btScalar narrowest = kSweepBeyond * 2.0f * entry.halfExtents[entry.halfExtents.minAxis()];
    if (motion.length2() < narrowest * narrowest * 0.999f) return false;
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
    if (Unturned(entry.previous.getBasis()) && Unturned(entry.world.getBasis())) {
        // Unturned, a box's bounds are its half extents about its centre (Bullet's own arithmetic, less the
        // products with the identity, which change nothing).
        const btVector3 extent = entry.shape->getHalfExtentsWithMargin();
        min = entry.previous.getOrigin();
        max = min;
        min.setMin(entry.world.getOrigin());
        max.setMax(entry.world.getOrigin());
        min -= extent;
        max += extent;
        return;
    }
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

void FindSweep(ColliderEntry& entry) {
    entry.sweeps = entry.shape && MovesBeyondItsLength(entry);
    if (entry.sweeps) PathAabb(entry, entry.pathMin, entry.pathMax);
}

}  // namespace engine
