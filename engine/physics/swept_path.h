#pragma once

// When a box's step is swept, and the box that encloses its way. A box can't
// skip over anything while each step moves it less than its own length along
// the motion, since some step then ends inside whatever lies across its path;
// farther moves are swept from the last step's pose to this one.

#include <btBulletDynamicsCommon.h>

namespace engine {

struct ColliderEntry;

bool MovesBeyondItsLength(const ColliderEntry& entry);
// Sets the entry's `sweeps`, and its way's box when it does.
void FindSweep(ColliderEntry& entry);
// The world box that holds the collider on its whole way from `previous` to `world`.
void PathAabb(const ColliderEntry& entry, btVector3& min, btVector3& max);

}  // namespace engine
