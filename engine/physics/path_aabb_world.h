#pragma once

// Bullet's world with one change to its broadphase: a standalone collider that
// moves farther than its own length in a step is entered with the box of its
// whole way through the step rather than of its end pose. The broadphase then
// pairs it with whatever lies along its way, at no extra query, and the
// contact tracker sweeps only the boxes whose way met something.

#include <btBulletDynamicsCommon.h>

namespace engine {

class PathAabbWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override;
};

}  // namespace engine
