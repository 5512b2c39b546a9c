#pragma once

// Bullet's world with two changes to its broadphase. A standalone collider
// that moves farther than its own length in a step is entered with the box of
// its whole way through the step rather than of its end pose (a group, with
// the ways of such children added to its box). The broadphase then pairs it
// with whatever lies along its way, at no extra query, and the contact
// tracker sweeps only the boxes whose way met something. And a standalone
// collider that did not move keeps its box without Bullet working it out anew,
// and, once it kept its pose for two steps, the velocities Bullet worked out
// from its poses (the same poses give the same velocities); a kinematic body
// that did not turn gets its velocities without Bullet's rotation arithmetic.

#include <btBulletDynamicsCommon.h>

namespace engine {

class PathAabbWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    // What Bullet's own saveKinematicState does, with no rotation arithmetic for a body that did not turn.
    static void SaveKinematicState(btRigidBody& body, btScalar timeStep);

    btScalar lastStep_ = 0.0f;
};

}  // namespace engine
